// StoredValue: the player's saved statistics read within the ranges the game can play with. A value
// outside them (a file edited by hand, or left by a broken build) reads as absent, with a warning
// naming the key; the file itself stays as it is, so nothing in it is lost.
#pragma once

#include <string>

namespace engine {
class Log;
class SettingsStore;
}  // namespace engine

namespace StoredValue {

int Int(const engine::SettingsStore& store, engine::Log& log, const std::string& key, int fallback, int min, int max);
float Float(const engine::SettingsStore& store, engine::Log& log, const std::string& key, float fallback, float min, float max);

}  // namespace StoredValue

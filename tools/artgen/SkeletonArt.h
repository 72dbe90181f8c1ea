// The skeleton enemies, drawn from poses (assets/art/skeleton.json): the knight's rig with bones
// for a body, in five skins (melee, guard, archer, mage, and the king, the boss, drawn larger) that
// differ in what they wear and carry. A dying skeleton falls apart into a heap of bones.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "<skin>_<animation>_<frame>" sprites of every skin described by `source` that belongs in
/// `atlas` (by its name: "skeleton" unless the skin's size names another) to `atlas`.
void DrawSkeletons(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen

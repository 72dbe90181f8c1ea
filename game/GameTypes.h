// Registers the game's component types, tags and layer names with an engine, and ties the event
// queue to it. Called once per engine, after the engine registered its own types.
#pragma once

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace Platformer {

void RegisterGameTypes(engine::TypeRegistry& types);
/// Types, tags and the event queue's clock: everything a game scene needs from a fresh engine.
void InstallGame(engine::Engine& engine);

}  // namespace Platformer

// The game's layers: the names its levels and prefabs put objects on, beside the engine's own
// built-in ones (Default, TransparentFX, Ignore Raycast, Water, UI).
#pragma once

namespace engine {
class Layers;
}  // namespace engine

namespace Platformer {

/// Names layers 3 and 6 to 12; the numbers stay fixed because masks in data (m_WhatIsGround) use them.
void NameGameLayers(engine::Layers& layers);

}  // namespace Platformer

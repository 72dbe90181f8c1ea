// What a data file may ask of the engine. Each bound is far beyond anything a level needs and well
// inside what the loaders, the physics and a frame can take; a file that asks for more is refused
// (or, for a running effect, clamped with a warning) with a message naming the file.
#pragma once

#include <cstddef>

namespace engine::limits {

/// Objects inside objects, through "children" and prefab instances together.
constexpr int OBJECT_DEPTH = 64;
/// Prefabs whose template is an instance of another prefab, and so on.
constexpr int PREFAB_DEPTH = 16;
/// Tiled group layers inside group layers.
constexpr int GROUP_LAYER_DEPTH = 16;
/// A Tiled map's (and each tile layer's) width or height, in tiles.
constexpr int MAP_SIDE = 4096;
/// The tiles of one tile layer: 4 MB of gids at most.
constexpr std::size_t MAP_TILES = std::size_t{1} << 20;
/// A tile's or a sprite's side in pixels, and an atlas image's side.
constexpr int PIXEL_SIDE = 8192;
/// Any text file the game reads (a scene, a map, an input script): bigger is not ours.
constexpr std::size_t TEXT_BYTES = std::size_t{16} << 20;
/// Particles a system may hold, emit in a burst or emit a second.
constexpr float PARTICLES = 10000;
/// Characters in one text label: a page of text, not a book.
constexpr float TEXT_LENGTH = 4096;
/// Frames per second of an animation clip.
constexpr float CLIP_FRAME_RATE = 1000;
/// Sizes in world units (a collider's radius or extent, a scale), either sign.
constexpr float WORLD_SIZE = 1.0e4f;

}  // namespace engine::limits

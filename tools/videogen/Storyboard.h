// Storyboard: one video's source (assets/video/src/<name>.json): its music, frame rate and shots.
// A shot lasts a while, moves a camera and draws its layers in order, back to front: sprites and
// animations of our art, snowy ground, falling snow, lettering and flat colour.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tools/videogen/Keyframes.h"

namespace videogen {

constexpr int WIDTH = 320, HEIGHT = 180;

struct Layer {
    enum class Kind { SPRITE, GROUND, SNOW, TEXT, FILL, LIGHT } kind = Kind::SPRITE;
    enum class Anchor { BOTTOM, TOP_LEFT, BOTTOM_LEFT, CENTRE } anchor = Anchor::BOTTOM;

    std::string sprite;  // SPRITE: "<atlas>/<sprite>", or "<atlas>/<animation>" for its numbered frames
    std::string text;    // TEXT, centred on the position's x, its top at y
    std::string style = "caption";
    std::string color;   // FILL and LIGHT: a palette colour
    float radius = 0;    // LIGHT: how far its glow reaches, in pixels

    Keyframes position{{0, 0, 0}};  // world pixels (screen pixels when parallax is 0)
    Keyframes alpha{{1, 0, 0}};
    Keyframes tint;                 // red, green, blue multipliers; empty leaves colours alone
    float parallax = 1;             // how much the layer follows the camera
    float start = 0, end = std::numeric_limits<float>::infinity();
    float fade = 0;                 // seconds of fading in after `start` and out before `end`
    bool flip = false, repeat = false, loop = true;
    float fps = 10;                 // animation frames a second
    std::vector<int> frames;        // the order of an animation's frames; empty = all in order
    int scale = 1;

    int groundFrom = 0, groundTo = 0;  // GROUND: columns from..to (world x), top at position y

    int flakes = 0;                  // SNOW
    std::uint32_t seed = 1;
    float wind = 0, fall = 20;
};

struct Shot {
    float duration = 0, fadeIn = 0, fadeOut = 0;
    Keyframes camera{{0, 0, 0}};
    std::vector<Layer> layers;
};

struct Storyboard {
    std::string name;    // the file's stem
    std::string output;  // file name beside the sources' folder, "intro.webm"
    std::string music;   // the stem of a music source in audio/src/
    int fps = 30, scale = 2;
    std::vector<Shot> shots;

    float Duration() const;
    int FrameCount() const;
};

/// Reads a storyboard; throws std::runtime_error naming the shot, layer and field at fault.
Storyboard ReadStoryboard(const std::string& path);

}  // namespace videogen

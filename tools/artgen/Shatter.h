// Breaking a drawn thing apart: its pixels are cut into jagged pieces that fly out from its middle,
// fall and come to rest on the floor, so props, shells and arrows break frame by frame into pieces
// of their own look.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "tools/artgen/Image.h"

namespace artgen {

struct ShatterFlight {
    int pieces = 6;
    /// Sideways and upward speeds in pixels per unit of time, and the fall's pull.
    float spread = 20, lift = 20, gravity = 80;
    /// Extra sideways speed every piece takes (an arrow bouncing back off what it hit).
    float drift = 0;
    /// Whether pieces stop on the canvas's bottom row (a prop's floor) or fall through it.
    bool floor = true;
    std::uint32_t seed = 1;

    /// Reads "pieces", "spread", "lift", "gravity", "drift", "floor", "seed" where present.
    static ShatterFlight From(const nlohmann::ordered_json& j);
};

/// `whole` drawn at (x, y) on a clear `width` x `height` canvas, broken apart and `t` units of time
/// into its flight; only the share `keep` (0..1) of the pieces is left, the smallest going first.
/// The pieces keep their colours; outline the result afterwards.
Image Shatter(const Image& whole, int x, int y, int width, int height, float t, float keep, const ShatterFlight& flight);

}  // namespace artgen

// SafeArea: the margins a screen keeps clear of the interface, for a phone's notch, camera hole or
// rounded corners. SDL 2.26 cannot ask the device, so it is a setting; by default wide screens (a
// phone held sideways) keep a margin at both sides, since the notch may be at either.
#pragma once

#include <optional>
#include <string>

#include "engine/render/RenderDevice.h"

namespace engine {

/// Margins in output pixels.
struct SafeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool operator==(const SafeInsets&) const = default;
    /// The part of a `width`×`height` output inside the margins (never less than nothing).
    RectF Inside(float width, float height) const;
};

class SafeArea {
public:
    /// Screens wider than this (16:9 and a little) get the automatic side margins.
    static constexpr float WIDE_ASPECT = 16.0f / 9.0f + 0.01f;
    /// The automatic side margin as a share of the screen's height (90 px at 1080).
    static constexpr float WIDE_MARGIN = 1.0f / 12.0f;

    /// Automatic margins (the default).
    SafeArea() = default;
    /// The same margins on every output size.
    explicit SafeArea(SafeInsets fixed) : fixed(fixed) {}

    /// The margins for an output of `width`×`height` pixels.
    SafeInsets For(float width, float height) const;
    bool automatic() const { return !fixed.has_value(); }

    /// Reads "auto", one margin "N" for the left and right sides, or "L,T,R,B" (output pixels);
    /// false, with `error` set, for anything else.
    static bool Parse(const std::string& text, SafeArea& out, std::string& error);

private:
    std::optional<SafeInsets> fixed;
};

}  // namespace engine

/*
 * Works out the margins of an output, from a fixed setting or from the output's shape, and reads
 * that setting from text. Parse writes `out` only on success, so a caller's earlier setting
 * survives a bad string.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace engine {

RectF SafeInsets::Inside(float width, float height) const {
    const float w = std::max(width - left - right, 0.0f), h = std::max(height - top - bottom, 0.0f);
    return {std::min(left, width), std::min(top, height), w, h};
}

SafeInsets SafeArea::For(float width, float height) const {
    if (fixed) return *fixed;
    if (height <= 0 || width / height <= WIDE_ASPECT) return {};
    // At 2400 by 1080 the aspect is 2.22, above the limit of about 1.79, so each side gets 1080 /
    // 12 = 90 pixels.
    const float side = std::floor(height * WIDE_MARGIN);
    return {side, 0, side, 0};
}

bool SafeArea::Parse(const std::string& text, SafeArea& out, std::string& error) {
    if (text == "auto") {
        out = SafeArea();
        return true;
    }
    std::vector<float> values;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        char* end = nullptr;
        const double v = std::strtod(part.c_str(), &end);
        // strtod stops at the first character it cannot use, so "12px" leaves `end` short of the
        // terminator. An empty part would pass that test and read as 0, so it is checked by
        // itself.
        if (part.empty() || !end || *end != '\0' || !std::isfinite(v) || v < 0 || v > 10000) {
            error = "'" + text + "' is not a margin: give auto, N or L,T,R,B in pixels from 0 to 10000";
            return false;
        }
        values.push_back(static_cast<float>(v));
    }
    if (!text.empty() && text.back() == ',') values.clear();  // getline drops a trailing empty part
    if (values.size() == 1) {
        out = SafeArea(SafeInsets{values[0], 0, values[0], 0});
        return true;
    }
    if (values.size() == 4) {
        out = SafeArea(SafeInsets{values[0], values[1], values[2], values[3]});
        return true;
    }
    error = "'" + text + "' is not a margin: give auto, N or L,T,R,B in pixels from 0 to 10000";
    return false;
}

}  // namespace engine

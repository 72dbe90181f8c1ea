// The sorting layers, back to front: "Background", "Default", "Foreground", "Effects". Within a
// layer, lower sorting orders draw first.
#pragma once

#include <array>
#include <string_view>

namespace engine {

inline constexpr std::array<std::string_view, 4> SORTING_LAYERS = {"Background", "Default", "Foreground", "Effects"};

/// The layer's place in the drawing order, or -1 for a name that is not a sorting layer.
inline int SortingLayerIndex(std::string_view name) {
    for (size_t i = 0; i < SORTING_LAYERS.size(); ++i)
        if (SORTING_LAYERS[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine

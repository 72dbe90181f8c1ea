/*
 * Keeps the layer names in a table indexed by layer number and finds a name by scanning it from 0,
 * so the lowest index wins among duplicates.
 */
#include "engine/core/Layers.h"

#include <stdexcept>

namespace engine {

Layers::Layers() {
    // The built-in layers; a game names the rest (SetName).
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    tags = {"Untagged", "MainCamera", "Player", "Respawn", "Finish", "EditorOnly", "GameController"};
}

int Layers::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match one of them.
    if (name.empty()) return -1;
    for (int i = 0; i < COUNT; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    if (layer < 0 || layer >= COUNT) return none;
    return names[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= COUNT) throw std::out_of_range("layer index " + std::to_string(layer));
    names[static_cast<size_t>(layer)] = std::move(name);
}

int Layers::GetMask(std::initializer_list<std::string_view> list) const {
    int mask = 0;
    for (std::string_view n : list) {
        int l = NameToLayer(n);
        // "Default" and "UI" give 1 | 32 = 33.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

}  // namespace engine

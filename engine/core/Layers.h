// The 32 named layers objects sit on (physics filtering and camera culling use them) and the tags
// the engine knows. The engine names only its built-in layers; the game names its own.
#pragma once

#include <array>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int COUNT = 32;
    Layers();

    /// -1 for an unknown name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);
    /// Bit mask of the named layers; unknown names add nothing.
    int GetMask(std::initializer_list<std::string_view> names) const;

    bool IsKnownTag(const std::string& tag) const { return tags.count(tag) > 0; }
    void AddTag(std::string tag) { tags.insert(std::move(tag)); }
    const std::set<std::string>& knownTags() const { return tags; }

private:
    std::array<std::string, COUNT> names;
    std::set<std::string> tags;
};

}  // namespace engine

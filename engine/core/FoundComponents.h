// FoundComponents: the components of one type that a module looks through every frame, kept
// between frames and found again only when the scene's objects changed (Scene::FindObjectsOfType).
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Scene;

template <class T>
struct FoundComponents {
    std::vector<T*> list;
    const Scene* scene = nullptr;  // the scene it was filled from
    std::uint64_t version = 0;     // the scene's structure version then
};

}  // namespace engine

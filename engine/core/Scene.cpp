#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/runtime/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, Kind kind) : engine_(engine), name_(std::move(name)), kind_(kind) {}

Scene::~Scene() {
    // Children first, so no object outlives the parent its transform points at.
    running = false;
    while (!objects.empty()) objects.pop_back();
    // A scene made later at the same address is another scene to whoever kept a list of this one's.
    NoteStructureChange();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *objects.back();
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
    } else {
        roots.push_back(go.transform_);
    }
    NoteStructureChange();
    return go;
}

std::uint64_t Scene::structureVersion() const { return engine_.structureVersion(); }

void Scene::NoteStructureChange() { engine_.NoteStructureChange(); }

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (Transform* t : roots) out.push_back(&t->gameObject());
    return out;
}

GameObject* Scene::FindPath(const std::string& path, bool includeInactive) const {
    std::string p = path;
    if (!p.empty() && p[0] == '/') p.erase(0, 1);
    if (p.empty()) return nullptr;
    size_t slash = p.find('/');
    std::string first = p.substr(0, slash);
    auto usable = [&](const GameObject& g) { return includeInactive || g.activeInHierarchy(); };
    if (slash == std::string::npos && path[0] != '/') {
        // A plain name matches any object in the hierarchy, roots first.
        for (Transform* r : roots)
            if (r->gameObject().name() == first && usable(r->gameObject())) return &r->gameObject();
        for (const auto& o : objects)
            if (o->name() == first && usable(*o)) return o.get();
        return nullptr;
    }
    for (Transform* r : roots) {
        if (r->gameObject().name() != first) continue;
        Transform* t = slash == std::string::npos ? r : r->Find(p.substr(slash + 1));
        if (t && usable(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::Find(const std::string& nameOrPath) const { return FindPath(nameOrPath, false); }
GameObject* Scene::FindIncludingInactive(const std::string& nameOrPath) const { return FindPath(nameOrPath, true); }

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects)
        if (o->tag == tag && o->activeInHierarchy() && !o->IsDestroyPending()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects)
        if (o->tag == tag && o->activeInHierarchy() && !o->IsDestroyPending()) out.push_back(o.get());
    return out;
}

void Scene::Remove(GameObject& object) {
    // Free the children first, then unhook the object from its parent and the scene.
    while (!object.transform_->children_.empty()) Remove(object.transform_->children_.back()->gameObject());
    Transform* t = object.transform_;
    auto& siblings = t->parent_ ? t->parent_->children_ : roots;
    std::erase(siblings, t);
    auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == &object; });
    if (it != objects.end()) objects.erase(it);
    NoteStructureChange();
}

}  // namespace engine

#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/runtime/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, Kind kind) : engine_(engine), name_(std::move(name)), kind_(kind) {}

Scene::~Scene() {
    // Children first, so no object outlives the parent its transform points at.
    running = false;
    while (!objects.empty()) objects.pop_back();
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
    return go;
}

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
    GameObject* one = &object;
    Remove(std::span<GameObject* const>(&one, 1));
}

void Scene::Remove(std::span<GameObject* const> batch) {
    // Mark every object of every subtree, listed children before their parents, the order in which
    // they are freed. An object already marked came in with an ancestor (or twice).
    std::vector<GameObject*>& order = removal.order;
    std::vector<Transform*>& parents = removal.parents;
    std::vector<std::pair<GameObject*, size_t>>& stack = removal.stack;
    parents.clear();
    for (GameObject* top : batch) {
        if (top->leaving_) continue;
        if (Transform* parent = top->transform_->parent_) parents.push_back(parent);
        top->leaving_ = true;
        stack.push_back({top, 0});
        while (!stack.empty()) {
            const auto [object, next] = stack.back();
            const auto& children = object->transform_->children_;
            if (next < children.size()) {
                ++stack.back().second;
                GameObject& child = children[next]->gameObject();
                if (child.leaving_) continue;
                child.leaving_ = true;
                stack.push_back({&child, 0});
            } else {
                order.push_back(object);
                stack.pop_back();
            }
        }
    }
    if (order.empty()) return;
    // Then each list is swept once: the parents' children, the roots, and the scene's own.
    auto leaving = [](const Transform* t) { return t->gameObject().leaving_; };
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Transform* parent : parents)
        if (!parent->gameObject().leaving_) std::erase_if(parent->children_, leaving);
    std::erase_if(roots, leaving);
    // The scene lets go of them in its own order and frees them in the marked one, so no object
    // outlives the parent its transform points at; `order` holds every pointer released here.
    for (auto& owned : objects)
        if (owned->leaving_) (void)owned.release();
    std::erase(objects, nullptr);
    for (GameObject* object : order) delete object;
    order.clear();
}

}  // namespace engine

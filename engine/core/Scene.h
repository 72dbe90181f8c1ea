// Scene: owns the game objects of one loaded level (or of the prefab templates). Objects of a live
// scene get their lifecycle hooks; template objects never run.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;

class Scene {
public:
    enum class Kind { LIVE, TEMPLATES };

    Scene(Engine& engine, std::string name, Kind kind = Kind::LIVE);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    /// True once the scene runs: its active objects have woken and new ones wake as they come.
    bool isRunning() const { return running; }

    /// A new empty object (with its Transform), a root or a child of `parent`.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    std::vector<GameObject*> rootObjects() const;
    int objectCount() const { return static_cast<int>(objects.size()); }

    /// An active object by name, or by path "Root/Child/Grandchild" (a leading "/" anchors at the roots).
    GameObject* Find(const std::string& nameOrPath) const;
    /// Any object (active or not) by name or path.
    GameObject* FindIncludingInactive(const std::string& nameOrPath) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    /// Every component of type T on active objects, in hierarchy order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        FindObjectsOfType(out);
        return out;
    }
    /// The same into `out` (emptied first), for a caller that keeps its list between frames.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const {
        out.clear();
        for (Transform* root : roots) root->gameObject().CollectInChildren(out, false);
    }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class AssetDatabase;
    GameObject* FindPath(const std::string& path, bool includeInactive) const;
    void Remove(GameObject& object);  // frees the object and its subtree
    /// Frees each object with its subtree, in one pass over the scene's lists however many there are.
    void Remove(std::span<GameObject* const> batch);

    Engine& engine_;
    std::string name_;
    Kind kind_;
    bool running = false;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> roots;  // sibling order of the root objects
    // Room kept between removals, so a frame that destroys objects needs no fresh memory for it.
    struct {
        std::vector<GameObject*> order;
        std::vector<Transform*> parents;
        std::vector<std::pair<GameObject*, size_t>> stack;
    } removal;
};

}  // namespace engine

// ObjectLoader: builds game objects from their JSON description, inline or as a prefab instance
// with overrides. Every failure names the file, the object and the field.
//
//   {"name": "Door", "tag": "Door", "layer": "Ground", "active": true,
//    "position": [x, y, z], "rotation": zDegrees or [x, y, z], "scale": [x, y, z],
//    "components": [{"type": "Rigidbody2D", "enabled": true, "<field>": value}],
//    "children": [ ... ]}
//   {"prefab": "Coin", "name": ..., "position": ..., "fields": {"Component.field": value}}
#pragma once

#include "engine/core/Json.h"

namespace engine {

class Engine;
class GameObject;
class LoadContext;
class Scene;
class Transform;

class ObjectLoader {
public:
    ObjectLoader(Engine& engine, LoadContext& ctx) : engine(engine), ctx(ctx) {}

    /// Builds one object (and its children) into `scene`, asleep.
    GameObject& Load(const Json& data, Scene& scene, Transform* parent = nullptr);

private:
    GameObject& LoadInline(const Json& data, Scene& scene, Transform* parent);
    GameObject& LoadInstance(const Json& data, Scene& scene, Transform* parent);
    void ApplyObjectKeys(GameObject& object, const Json& data);
    void AddComponents(GameObject& object, const Json& list);
    void OverrideFields(GameObject& object, const Json& fields);
    void LoadChildren(GameObject& object, const Json& data, Scene& scene);

    Engine& engine;
    LoadContext& ctx;
};

}  // namespace engine

// ObjectLoader: builds game objects from their JSON description, inline or as a prefab instance
// with overrides. Every failure names the file, the object and the field; a checking load (the
// context's problems list) records each one and goes on with the rest.
//
//   {"name": "Door", "tag": "Door", "layer": "Ground", "active": true,
//    "position": [x, y, z], "rotation": zDegrees or [x, y, z], "scale": [x, y, z],
//    "components": [{"type": "Rigidbody2D", "enabled": true, "<field>": value}],
//    "children": [ ... ]}
//   {"prefab": "Coin", "name": ..., "position": ..., "fields": {"Component.field": value}}
#pragma once

#include <string>

#include "engine/core/Json.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class LoadContext;
class Scene;
class Transform;
class TypeInfo;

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
    void LoadField(const TypeInfo& type, Component& component, const std::string& key, const Json& value);
    void OverrideFields(GameObject& object, const Json& fields);
    void LoadChildren(GameObject& object, const Json& data, Scene& scene);

    Engine& engine;
    LoadContext& ctx;
    /// Levels of objects above the one being built, itself included.
    int depth = 0;
};

}  // namespace engine

/*
 * Builds game objects from JSON into a scene. Load picks between an object written out in place
 * and an instance of a prefab; both then apply the object's own keys, add components and load
 * children, which go through Load again. The LoadContext is shared by all steps: its object and
 * field names say where a problem is, Fail reports it, and Attempt marks the part given up because
 * of it. The nesting depth is counted across the recursion and bounded in Load.
 */
#include "engine/assets/ObjectLoader.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/DataLimits.h"
#include "engine/core/FieldCodec.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

// "fields" is missing here on purpose of the format: an object written in place sets its values
// inside its component entries, while overrides need a prefab to change.
const std::set<std::string> kInlineKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                           "components", "children"};
const std::set<std::string> kInstanceKeys = {"prefab", "name", "tag", "layer", "active", "position", "rotation",
                                             "scale", "components", "children", "fields"};

// Each unknown key fails in an Attempt of its own, so a checking load lists them all instead of
// stopping at the first.
void CheckKeys(const Json& data, const std::set<std::string>& allowed, LoadContext& ctx) {
    for (const auto& item : data.items()) {
        const std::string& key = item.key();
        if (!allowed.count(key)) ctx.Attempt([&] { ctx.Fail("unknown key '" + key + "'"); });
    }
}

// Restores the context's object and field names when a nested load returns.
struct WhereScope {
    LoadContext& ctx;
    // Copies, not references: the nested load overwrites the context's own strings.
    std::string object, field;
    explicit WhereScope(LoadContext& c) : ctx(c), object(c.objectName), field(c.fieldName) {}
    ~WhereScope() {
        ctx.objectName = object;
        ctx.fieldName = field;
    }
};

// Counts one level of nesting for as long as the object below it is being built.
struct DepthScope {
    // Refers to the loader's counter, so the level is given back even when an exception leaves the
    // load.
    int& depth;
    explicit DepthScope(int& d) : depth(++d) {}
    ~DepthScope() { --depth; }
};

// Levels below `t`, itself included.
int Height(const Transform& t) {
    // An object without children has height 1; one with a child and a grandchild has height 3.
    int below = 0;
    for (const Transform* child : t.children()) below = std::max(below, Height(*child));
    return below + 1;
}

[[noreturn]] void FailTooDeep(LoadContext& ctx) {
    ctx.Fail("objects nest deeper than " + std::to_string(limits::OBJECT_DEPTH) + " levels");
}

}  // namespace

GameObject& ObjectLoader::Load(const Json& data, Scene& scene, Transform* parent) {
    WhereScope scope(ctx);
    ctx.fieldName.clear();
    // The hierarchy is walked recursively everywhere (cloning, transforms, teardown): bound it here.
    DepthScope level(depth);
    if (depth > limits::OBJECT_DEPTH) FailTooDeep(ctx);
    if (!data.is_object()) ctx.Fail("an object must be a JSON object");
    if (data.contains("prefab")) return LoadInstance(data, scene, parent);
    return LoadInline(data, scene, parent);
}

// The name is read before the other keys, so that their problems are reported under it. Without
// one the object is called "GameObject".
GameObject& ObjectLoader::LoadInline(const Json& data, Scene& scene, Transform* parent) {
    std::string name = "GameObject";
    if (data.contains("name")) {
        ctx.fieldName = "name";
        FieldCodec<std::string>::Load(name, data["name"], ctx);
    }
    ctx.objectName = name;
    ctx.fieldName.clear();
    CheckKeys(data, kInlineKeys, ctx);
    GameObject& object = scene.CreateGameObject(name, parent);
    ApplyObjectKeys(object, data);
    if (data.contains("components")) ctx.Attempt([&] { AddComponents(object, data["components"]); });
    ctx.Attempt([&] { LoadChildren(object, data, scene); });
    return object;
}

GameObject& ObjectLoader::LoadInstance(const Json& data, Scene& scene, Transform* parent) {
    const Json& prefabName = data["prefab"];
    if (!prefabName.is_string()) ctx.Fail("'prefab' must name a prefab");
    // Set before anything can fail below, so errors name the instance; without a name of its own
    // it goes by the prefab's.
    ctx.objectName = data.contains("name") && data["name"].is_string() ? data["name"].get<std::string>()
                                                                       : prefabName.get<std::string>();
    CheckKeys(data, kInstanceKeys, ctx);
    GameObject* templateObject = nullptr;
    try {
        templateObject = &ctx.Prefab(prefabName.get<std::string>());
    } catch (const LoadError& e) {
        // Failing again through the context adds the place of the instance to the prefab's own
        // message.
        ctx.Fail(std::string("prefab '") + prefabName.get<std::string>() + "' cannot be loaded: " + e.what());
    }
    // The copy brings its whole subtree at once, without passing through Load, so its height is
    // checked here. Its root takes the current level, hence the -1: at depth 3, a template of
    // height 4 reaches level 6.
    if (depth - 1 + Height(templateObject->transform()) > limits::OBJECT_DEPTH) FailTooDeep(ctx);
    // The changes below go to this copy, so the template stays as loaded for later instances.
    GameObject& object = engine.CloneAsleep(*templateObject, scene, parent);
    object.SetName(ctx.objectName);
    ApplyObjectKeys(object, data);
    if (data.contains("components")) ctx.Attempt([&] { AddComponents(object, data["components"]); });
    // Runs after the added components, so an override can reach those too, and before the
    // instance's extra children, so a child path finds the objects that came from the prefab.
    if (data.contains("fields")) ctx.Attempt([&] { OverrideFields(object, data["fields"]); });
    ctx.Attempt([&] { LoadChildren(object, data, scene); });
    return object;
}

void ObjectLoader::ApplyObjectKeys(GameObject& object, const Json& data) {
    Transform& t = object.transform();
    // Each key is a part of its own: a checking load reports a bad one and reads the rest.
    auto key = [&](const char* name, auto&& read) {
        // A missing key leaves the current value alone: the default for a new object, the
        // template's for an instance.
        if (!data.contains(name)) return;
        ctx.fieldName = name;
        ctx.Attempt([&] { read(data[name]); });
    };
    key("tag", [&](const Json& j) {
        std::string tag;
        FieldCodec<std::string>::Load(tag, j, ctx);
        if (!engine.layers.IsKnownTag(tag)) ctx.Fail("unknown tag '" + tag + "'");
        object.tag = tag;
    });
    key("layer", [&](const Json& j) {
        // Stays -1 for a value that is neither a string nor an integer, such as 1.5 or true, so
        // the range test below refuses it. Valid indices run from 0 to Layers::COUNT - 1.
        int index = -1;
        if (j.is_string()) index = engine.layers.NameToLayer(j.get<std::string>());
        else if (j.is_number_integer() && !ToInt(j, index)) index = -1;
        if (index < 0 || index >= Layers::COUNT) ctx.Fail("unknown layer " + j.dump());
        object.layer = index;
    });
    key("active", [&](const Json& j) {
        bool active = true;
        FieldCodec<bool>::Load(active, j, ctx);
        object.SetActive(active);
    });
    key("position", [&](const Json& j) {
        Vector3 p;
        FieldCodec<Vector3>::Load(p, j, ctx);
        t.localPosition = p;
    });
    key("rotation", [&](const Json& j) {
        Quaternion q;
        FieldCodec<Quaternion>::Load(q, j, ctx);
        t.localRotation = q;
    });
    key("scale", [&](const Json& j) {
        Vector3 s{1, 1, 1};
        FieldCodec<Vector3>::Load(s, j, ctx);
        // The physics sizes bodies by their scale: an absurd one breaks its mass computation.
        CheckFieldRange(s, -limits::WORLD_SIZE, limits::WORLD_SIZE, ctx);
        t.localScale = s;
    });
    ctx.fieldName.clear();
}

void ObjectLoader::AddComponents(GameObject& object, const Json& list) {
    ctx.fieldName = "components";
    if (!list.is_array()) ctx.Fail("expected an array of components");
    for (const Json& entry : list) {
        // Set again for each entry, because the fields of the previous one left their own
        // "Type.field" here.
        ctx.fieldName = "components";
        // A component that cannot be made is left out; a bad field leaves that field at its default.
        ctx.Attempt([&] {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                ctx.Fail("each component needs a \"type\"");
            const std::string typeName = entry["type"].get<std::string>();
            const TypeInfo* type = engine.types.Find(typeName);
            if (!type) ctx.Fail("unknown component type '" + typeName + "'");
            if (typeName == "Transform") ctx.Fail("every object has its Transform; set position, rotation and scale instead");
            if (type->IsAbstract()) ctx.Fail("component type '" + typeName + "' is abstract");
            Component& component = object.AddComponent(*type);
            // Named references, not a structured binding: clang 14 cannot capture those in a lambda.
            for (const auto& item : entry.items()) {
                const std::string& key = item.key();
                const Json& value = item.value();
                if (key == "type") continue;
                ctx.fieldName = typeName + "." + key;
                // The component already exists at this point, so in a checking load a bad field
                // does not keep the remaining ones from being read.
                ctx.Attempt([&] { LoadField(*type, component, key, value); });
            }
        });
    }
    ctx.fieldName.clear();
}

// Shared by component entries and prefab overrides. "enabled" is taken first and goes through
// SetEnabled, so a type's own field of that name would not be reached from data.
void ObjectLoader::LoadField(const TypeInfo& type, Component& component, const std::string& key, const Json& value) {
    if (key == "enabled") {
        bool enabled = true;
        FieldCodec<bool>::Load(enabled, value, ctx);
        component.SetEnabled(enabled);
        return;
    }
    const FieldInfo* field = type.FindField(key);
    if (!field) ctx.Fail("unknown field '" + key + "' of " + type.name());
    field->load(component, value, ctx);
}

void ObjectLoader::OverrideFields(GameObject& object, const Json& fields) {
    ctx.fieldName = "fields";
    if (!fields.is_object()) ctx.Fail("expected {\"Component.field\": value, ...}");
    for (const auto& item : fields.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        ctx.fieldName = key;
        ctx.Attempt([&] {
            // "Child/Grandchild/Component.field" reaches into the instance's own objects.
            const size_t slash = key.rfind('/');
            // For "Body/Arm/Health.max" the last slash is at 8, so the type starts at 9 and the
            // dot is found at 15: child "Body/Arm", type "Health", field "max". Searching from
            // after the slash lets child names contain dots, as in "Arm.L/Health.max".
            const size_t from = slash == std::string::npos ? 0 : slash + 1;
            size_t dot = key.find('.', from);
            if (dot == std::string::npos) ctx.Fail("a field override is written \"Component.field\" or \"Child/Component.field\"");
            GameObject* target = &object;
            if (slash != std::string::npos) {
                Transform* child = object.transform().Find(key.substr(0, slash));
                if (!child) ctx.Fail("the object has no child '" + key.substr(0, slash) + "'");
                target = &child->gameObject();
            }
            std::string typeName = key.substr(from, dot - from), fieldName = key.substr(dot + 1);
            const TypeInfo* type = engine.types.Find(typeName);
            if (!type) ctx.Fail("unknown component type '" + typeName + "'");
            // An override changes a component that is there already; it does not add one. New
            // components belong under "components".
            Component* component = target->GetComponent(*type);
            if (!component) ctx.Fail((slash == std::string::npos ? std::string("the object") : "'" + key.substr(0, slash) + "'") + " has no " + typeName);
            LoadField(*type, *component, fieldName, value);
        });
    }
    ctx.fieldName.clear();
}

void ObjectLoader::LoadChildren(GameObject& object, const Json& data, Scene& scene) {
    // For an instance, the children listed here are added to those copied from the prefab, and
    // without the key the copied ones stay as they are.
    if (!data.contains("children")) return;
    ctx.fieldName = "children";
    if (!data["children"].is_array()) ctx.Fail("expected an array of objects");
    std::string parentName = ctx.objectName;
    for (const Json& child : data["children"]) {
        // Going back through Load counts the child's level and puts the context's names back
        // afterwards, so "children" is again the current field for the next one.
        ctx.Attempt([&] { Load(child, scene, &object.transform()); });
        ctx.objectName = parentName;
    }
    ctx.fieldName.clear();
}

}  // namespace engine

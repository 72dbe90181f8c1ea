/*
 * Loads calls bound by name, copies them for clones and invokes them. Loading does not look the
 * method up: Invoke does that against the type info of the target's components, so a wrong name
 * shows up only as the text Invoke returns.
 */
#include "engine/core/MethodCall.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"

namespace engine {

std::string MethodCall::Invoke() const {
    GameObject* object = target.get();
    if (!object) return "its target object is gone";
    std::string typeName, methodName = method;
    // "Door.Open" splits at the first dot into type "Door" and method "Open"; without a dot,
    // typeName stays empty and no component is skipped for its type name.
    if (size_t dot = method.find('.'); dot != std::string::npos) {
        typeName = method.substr(0, dot);
        methodName = method.substr(dot + 1);
    }
    for (const auto& component : object->GetAllComponents()) {
        const TypeInfo* type = component->type();
        if (!type || (!typeName.empty() && type->name() != typeName)) continue;
        if (const MethodInfo* m = type->FindMethod(methodName)) {
            Component& c = *component;
            object->engine().Guard(c, methodName.c_str(), [&] { m->Call(c, argument); });
            // Empty means a match was handed to Guard, not that the method succeeded. Leaving here
            // also stops at the first match.
            return {};
        }
    }
    return "'" + object->name() + "' has no component with a method '" + method + "'";
}

void FieldCodec<MethodArg>::Load(MethodArg& out, const Json& j, LoadContext& ctx) {
    // Tested before is_number(), which is true for integers too: 2 becomes an int, 2.0 a float.
    if (j.is_number_integer()) {
        int whole = 0;
        FieldCodec<int>::Load(whole, j, ctx);
        out = whole;
    } else if (j.is_number()) {
        float number = 0;
        FieldCodec<float>::Load(number, j, ctx);
        out = number;
    } else if (j.is_null()) {
        out = std::monostate{};
    } else if (j.is_boolean()) {
        out = j.get<bool>();
    } else if (j.is_string()) {
        out = j.get<std::string>();
    } else {
        ctx.Fail("an argument is null, a number, a bool or a string");
    }
}

void FieldCodec<MethodCall>::Load(MethodCall& out, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected {\"target\": path, \"method\": name, \"argument\": value}");
    out = MethodCall{};
    // While a key loads, fieldName carries it as a suffix, such as "onClick.method"; the outer
    // name is put back after the loop.
    const std::string outer = ctx.fieldName;
    for (const auto& [key, value] : j.items()) {
        ctx.fieldName = outer + "." + key;
        if (key == "target") FieldCodec<Ref<GameObject>>::Load(out.target, value, ctx);
        else if (key == "method") FieldCodec<std::string>::Load(out.method, value, ctx);
        else if (key == "argument") FieldCodec<MethodArg>::Load(out.argument, value, ctx);
        else ctx.Fail("unknown key '" + key + "' (target, method, argument)");
    }
    ctx.fieldName = outer;
    if (out.method.empty()) ctx.Fail("a bound call needs a \"method\"");
}

void FieldCodec<MethodCall>::Copy(const MethodCall& source, MethodCall& target, CloneContext& ctx) {
    target.method = source.method;
    target.argument = source.argument;
    target.target = ctx.Remap(source.target);
}

}  // namespace engine

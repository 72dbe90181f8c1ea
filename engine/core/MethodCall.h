// MethodCall: a call bound by name in data: a target object, a method registered on one of its
// components ("Method" or "Type.Method") and an optional argument. Buttons and videos use it.
#pragma once

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"

namespace engine {

struct MethodCall {
    Ref<GameObject> target;
    /// "Method" (the first component that has it) or "Type.Method".
    std::string method;
    MethodArg argument;

    /// Calls the method; returns an empty string, or why nothing was called.
    std::string Invoke() const;
};

/// A MethodArg from data: null, an integer, a float, a bool or a string.
template <>
struct FieldCodec<MethodArg> {
    static void Load(MethodArg& out, const Json& j, LoadContext& ctx);
};

/// {"target": "Object/Path", "method": "Type.Method", "argument": 2}
template <>
struct FieldCodec<MethodCall> {
    static void Load(MethodCall& out, const Json& j, LoadContext& ctx);
    static void Copy(const MethodCall& source, MethodCall& target, CloneContext& ctx);
};

}  // namespace engine

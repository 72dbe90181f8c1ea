// The type registry: every component type declares its name, base, factory, editor fields and the
// methods callable by name (animation events, delayed calls, button bindings) in one small static
// function `Describe(TypeBuilder<T>&)`, defined in its .cpp file. Registration is explicit: each
// subsystem's Register...Components() (called by RegisterEngineTypes()) and the game's
// RegisterGameTypes(), never static initialisers.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/MethodArg.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> load;
    std::function<void(const Component&, Component&, CloneContext&)> copy;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const MethodArg&)> call;
    void Call(Component& target, const MethodArg& arg) const { call(target, arg); }
};

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    std::type_index cppType() const { return cppType_; }
    bool IsA(const TypeInfo& other) const;
    /// Whether `component`'s C++ type is this type or derives from it.
    bool Holds(const Component& component) const { return holds(component); }

    std::unique_ptr<Component> Create() const { return factory(); }
    bool IsAbstract() const { return !factory; }
    /// Fields and methods of this type and its bases.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;
    explicit TypeInfo(std::type_index t) : cppType_(t) {}

    std::string name_;
    const TypeInfo* base_ = nullptr;
    std::type_index cppType_;
    bool (*holds)(const Component&) = nullptr;
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

namespace detail {

template <class A>
A ArgAs(const MethodArg& arg) {
    using D = std::decay_t<A>;
    if (const D* v = std::get_if<D>(&arg)) return *v;
    if constexpr (std::is_same_v<D, float>) {
        if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    } else if constexpr (std::is_same_v<D, int>) {
        if (const float* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
    }
    return D{};
}

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info(info) {}

    /// An editor field: loaded from data by name and copied by Instantiate (references remapped).
    template <class V>
    TypeBuilder& Field(std::string name, V T::*member) {
        info.fields_.push_back(FieldInfo{
            std::move(name),
            [member](Component& c, const Json& j, LoadContext& ctx) { FieldCodec<V>::Load(static_cast<T&>(c).*member, j, ctx); },
            [member](const Component& s, Component& d, CloneContext& ctx) {
                CopyField(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, ctx);
            }});
        return *this;
    }

    /// An editor field that data may set only within [min, max] (each axis of a vector, the length of a text).
    template <class V>
    TypeBuilder& Field(std::string name, V T::*member, float min, float max) {
        info.fields_.push_back(FieldInfo{
            std::move(name),
            [member, min, max](Component& c, const Json& j, LoadContext& ctx) {
                V value = static_cast<T&>(c).*member;
                FieldCodec<V>::Load(value, j, ctx);
                CheckFieldRange(value, min, max, ctx);
                static_cast<T&>(c).*member = std::move(value);
            },
            [member](const Component& s, Component& d, CloneContext& ctx) {
                CopyField(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, ctx);
            }});
        return *this;
    }

    /// A method callable by name, with no argument or one int, float, bool or string.
    template <class... A>
    TypeBuilder& Method(std::string name, void (T::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
        info.methods_.push_back(MethodInfo{std::move(name), [method](Component& c, const MethodArg& arg) {
                                               (void)arg;
                                               (static_cast<T&>(c).*method)(detail::ArgAs<A>(arg)...);
                                           }});
        return *this;
    }

private:
    TypeInfo& info;
};

class TypeRegistry {
public:
    /// Registers T under `name`, derived from the already registered `Base` (fields and methods are inherited).
    template <class T, class Base = void>
    TypeInfo& Add(std::string name) {
        auto info = std::unique_ptr<TypeInfo>(new TypeInfo(std::type_index(typeid(T))));
        info->name_ = std::move(name);
        info->holds = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            info->base_ = Find<Base>();
            if (!info->base_) throw std::logic_error("type " + info->name_ + ": its base is not registered (yet)");
        }
        if constexpr (!std::is_abstract_v<T>) info->factory = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) {
            TypeBuilder<T> builder(*info);
            T::Describe(builder);
        }
        return Insert(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
    /// Every registered type, in registration order.
    const std::vector<std::unique_ptr<TypeInfo>>& all() const { return types; }

    /// One line per type whose registered base is not its nearest registered C++ base: another
    /// registered type lies between them, or the type has a registered base it does not name.
    /// Empty when the table is right. That a named base is a C++ base is checked when compiling.
    std::vector<std::string> CheckBases() const;

private:
    TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

}  // namespace engine

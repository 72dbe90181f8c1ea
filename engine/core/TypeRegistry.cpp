#include "engine/core/TypeRegistry.h"

#include <stdexcept>

namespace engine {

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const FieldInfo& f : t->fields_)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const MethodInfo& m : t->methods_)
            if (m.name == methodName) return &m;
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::CheckBases() const {
    // Only an object answers dynamic_cast, so each concrete type is made once and asked which
    // registered types it is. Those must be exactly the type and its chain of registered bases:
    // anything else is a registered C++ base the chain skips. An abstract type cannot be made; its
    // own link is covered by its concrete descendants, whose chains run through it.
    std::vector<std::string> problems;
    for (const auto& type : types) {
        if (type->IsAbstract()) continue;
        const std::unique_ptr<Component> instance = type->Create();
        std::string chain;
        for (const TypeInfo* b = type->base_; b; b = b->base_) chain += (chain.empty() ? "" : " <- ") + b->name_;
        for (const auto& other : types) {
            if (other.get() == type.get() || type->IsA(*other) || !other->Holds(*instance)) continue;
            problems.push_back(type->name_ + " derives from " + other->name_ + ", which its registered bases (" +
                               (chain.empty() ? "none" : chain) + ") skip");
        }
    }
    return problems;
}

TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    if (byName.count(info->name()) || byType.count(info->cppType()))
        throw std::logic_error("type registered twice: " + info->name());
    TypeInfo& ref = *info;
    byName[ref.name()] = &ref;
    byType.emplace(ref.cppType(), &ref);
    types.push_back(std::move(info));
    return ref;
}

}  // namespace engine

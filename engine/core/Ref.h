// Ref<T>: the one way to hold a scene object across frames. It reads as empty once its target is
// destroyed, so events, routines and fields that outlive their target never touch freed memory.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null Ref reads naturally as `= nullptr`
    Ref(T* target) : life(target ? static_cast<const Object*>(target)->GetLifeline() : nullptr) {}  // NOLINT
    Ref(T& target) : Ref(&target) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT: upcast like a pointer

    /// The target, or null once it is destroyed (or when the Ref was never set).
    T* get() const { return life && life->target ? static_cast<T*>(static_cast<Object*>(life->target)) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void Reset() { life.reset(); }

private:
    std::shared_ptr<Lifeline> life;
};

/// A Ref to a component of another type, found with a checked cast (empty when it is not one).
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace engine

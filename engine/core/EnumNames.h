// How enumerations are named in data ("alignment": "MiddleCenter"): every enumeration an editor
// field uses lists its names beside it, in an EnumNames(E) function found through its type.
#pragma once

#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

/// One value of an enumeration and the name data writes it with.
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

/// An enumeration that lists its names: `std::span<const EnumName<E>> EnumNames(E)` is declared
/// beside it (a friend in the class that holds it, or a function in its namespace).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

/// The name data writes `value` with; empty when it has none.
template <NamedEnum E>
std::string_view EnumToName(E value) {
    for (const EnumName<E>& n : EnumNames(value))
        if (n.value == value) return n.name;
    return {};
}

}  // namespace engine

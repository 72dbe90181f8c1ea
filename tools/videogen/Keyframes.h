// Keyframes: a value that changes over a shot, written as rows [time, v1, v2, ...]; linear between
// rows, or eased (slow at both ends, for camera moves), held before the first row and after the last.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace videogen {

class Keyframes {
public:
    using Value = std::array<float, 3>;

    Keyframes() = default;
    /// One constant value.
    explicit Keyframes(Value v) : keys{{0, v}} {}
    /// Reads rows of 1 + `width` numbers with times that never go back; throws naming `where`.
    static Keyframes Read(const nlohmann::ordered_json& rows, size_t width, bool ease, const std::string& where);

    bool empty() const { return keys.empty(); }
    /// The value at `t` (all zeros when empty).
    Value At(float t) const;

private:
    struct Key {
        float t;
        Value v;
    };
    std::vector<Key> keys;
    bool ease = false;
};

}  // namespace videogen

/*
 * Parses a value over time from JSON into a list of keys sorted by time, then answers At by
 * finding the two keys around a moment and mixing them. Read enforces the order that At's forward
 * search depends on.
 */
#include "tools/videogen/Keyframes.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace videogen {

Keyframes Keyframes::Read(const nlohmann::ordered_json& rows, size_t width, bool ease, const std::string& where) {
    Keyframes k;
    k.ease = ease;
    // A still value may be written bare: 0.5 for an opacity, [x, y] for a position.
    if (rows.is_number() && width == 1) {
        k.keys.push_back({0, {rows.get<float>(), 0, 0}});
        return k;
    }
    // A number in first place marks one bare value; in rows of keys the first element is itself an
    // array.
    if (rows.is_array() && rows.size() == width && !rows.empty() && rows[0].is_number()) {
        Value v{};
        for (size_t i = 0; i < width; ++i) v[i] = rows[i].get<float>();
        k.keys.push_back({0, v});
        return k;
    }
    if (!rows.is_array() || rows.empty()) throw std::runtime_error(where + ": expected rows of [time, " + std::to_string(width) + " values]");
    for (const auto& row : rows) {
        if (!row.is_array() || row.size() != width + 1)
            throw std::runtime_error(where + ": each row is [time, " + std::to_string(width) + " values]");
        for (const auto& n : row)
            if (!n.is_number()) throw std::runtime_error(where + ": rows hold numbers only");
        Key key{row[0].get<float>(), {}};
        for (size_t i = 0; i < width; ++i) key.v[i] = row[i + 1].get<float>();
        if (!k.keys.empty() && key.t < k.keys.back().t) throw std::runtime_error(where + ": times must not go back");
        k.keys.push_back(key);
    }
    return k;
}

Keyframes::Value Keyframes::At(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().t) return keys.front().v;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key &a = keys[i - 1], &b = keys[i];
        // Past this line a.t <= t < b.t, so the division cannot be by zero. Two rows at the same
        // time make a sudden jump to the later one.
        if (t >= b.t) continue;
        float f = (t - a.t) / (b.t - a.t);
        // Smoothstep: a quarter of the way in time is about 0.16 of the way in value.
        if (ease) f = f * f * (3 - 2 * f);
        Value v{};
        for (size_t c = 0; c < v.size(); ++c) v[c] = a.v[c] + (b.v[c] - a.v[c]) * f;
        return v;
    }
    return keys.back().v;
}

}  // namespace videogen

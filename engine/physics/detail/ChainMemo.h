// Private to engine/physics: remembers the local position, rotation and scale of a transform and
// of every parent above it, so a value worked out from them (a pose, a shape's placement on its
// body) is worked out again only once one of them reads differently. The world reconciles before
// every query and step; most objects have not moved since the last time, and comparing their
// numbers costs far less than the trigonometry of recomputing. The comparison is of the exact
// bits, so what is reused is exactly what would have been computed.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

#include "engine/core/Transform.h"

namespace engine::physics_detail {

class ChainMemo {
public:
    /// Whether `from` and its parents read as when Take last saw them. From `scaleOnlyFrom` (a
    /// transform in the chain, or null) upwards only the scales count.
    bool Matches(const Transform& from, const Transform* scaleOnlyFrom) const {
        if (!valid || scaleOnlyFrom != lastScaleOnlyFrom) return false;
        size_t i = 0;
        bool scaleOnly = false;
        for (const Transform* t = &from; t; t = t->parent(), ++i) {
            if (i == count) return false;
            const Link& link = links[i];
            scaleOnly = scaleOnly || t == scaleOnlyFrom;
            if (link.transform != t || !Same(link.scale, t->localScale)) return false;
            if (!scaleOnly && (!Same(link.position, t->localPosition) || !Same(link.rotation, t->localRotation))) return false;
        }
        return i == count;
    }

    /// Remembers the chain as it reads now. A chain deeper than the room kept is not remembered (it
    /// never matches), so objects made during play allocate nothing here.
    void Take(const Transform& from, const Transform* scaleOnlyFrom) {
        count = 0;
        valid = false;
        for (const Transform* t = &from; t; t = t->parent()) {
            if (count == links.size()) return;
            links[count++] = {t, t->localPosition, t->localRotation, t->localScale};
        }
        lastScaleOnlyFrom = scaleOnlyFrom;
        valid = true;
    }

    void Forget() { valid = false; }

private:
    struct Link {
        const Transform* transform;  // compared, never followed: the chain is walked from the live object
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    template <class T>
    static bool Same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    std::array<Link, 6> links{};
    size_t count = 0;
    const Transform* lastScaleOnlyFrom = nullptr;
    bool valid = false;
};

}  // namespace engine::physics_detail

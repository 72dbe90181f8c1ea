// ComponentCasts: what one registered component type is, remembered per asked-for type, so finding
// a component by type (GetComponent<T>, FindObjectsOfType<T>) costs a pointer comparison instead of
// a dynamic_cast, whose type-name comparisons were a fifth of a headless frame.
#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class ComponentCasts {
public:
    /// 1 when the type is a `target`, 0 when not, -1 when not asked yet.
    int Find(const std::type_info& target) const {
        for (const auto& [type, is] : known)
            if (type == &target) return is;
        return -1;
    }
    /// Keeps the answer (a type's bases never change) and gives it back.
    bool Remember(const std::type_info& target, bool is) {
        known.emplace_back(&target, is);
        return is;
    }

private:
    // A handful of entries a type; the same type asked for under two type_info objects (one per
    // shared library) only takes two entries, each answered right.
    std::vector<std::pair<const std::type_info*, bool>> known;
};

}  // namespace engine

// CloneContext: the copies made while a hierarchy is instantiated, so references inside it are
// pointed at the copies and references outside stay.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

/// Copies made by Instantiate: references into the copied hierarchy are pointed at the copies.
/// A flat list, kept by its owner between copies, so copying a small prefab needs no fresh memory for it.
class CloneContext {
public:
    /// `copy` stands for `original` from now on.
    void Add(const Object* original, Object* copy) {
        copies.emplace_back(original, copy);
        sorted = false;
    }
    /// Forgets every copy, keeping the room.
    void Clear() {
        copies.clear();
        sorted = true;
    }
    /// The copy made of `original`, or null when it was not copied.
    Object* CopyOf(const Object* original) const {
        if (!sorted) {
            std::sort(copies.begin(), copies.end());
            sorted = true;
        }
        auto it = std::lower_bound(copies.begin(), copies.end(), original,
                                   [](const std::pair<const Object*, Object*>& c, const Object* o) { return c.first < o; });
        return it != copies.end() && it->first == original ? it->second : nullptr;
    }

    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        T* target = ref.get();
        if (!target) return {};
        Object* copy = CopyOf(static_cast<const Object*>(target));
        return copy ? Ref<T>(static_cast<T*>(copy)) : ref;
    }

private:
    // Sorted on the first look-up after the copies were listed (each original is listed once).
    mutable std::vector<std::pair<const Object*, Object*>> copies;
    mutable bool sorted = true;
};

}  // namespace engine

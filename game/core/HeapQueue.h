// HeapQueue<T>: a binary min-heap in one growable array, for items that order themselves with
// CompareTo (pointers to such items work too). Push and Pop are O(log n), Peek O(1).
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace Platformer::Core {

template <class T>
class HeapQueue {
public:
    int Count() const { return static_cast<int>(items.size()); }
    bool IsEmpty() const { return items.empty(); }

    void Push(T item) {
        items.push_back(std::move(item));
        SiftDown(0, items.size() - 1);
    }

    /// Removes and returns a least item. The queue must not be empty.
    T Pop() {
        T last = std::move(items.back());
        items.pop_back();
        if (items.empty()) return last;
        T result = std::move(items[0]);
        items[0] = std::move(last);
        SiftUp();
        return result;
    }

    /// A least item, left in place. The queue must not be empty.
    const T& Peek() const { return items.front(); }
    const T& First() const { return items.front(); }

    void Clear() { items.clear(); }
    bool Contains(const T& item) const { return std::find(items.begin(), items.end(), item) != items.end(); }
    /// Takes the first equal item out and restores heap order around the gap.
    void Remove(const T& item) {
        auto it = std::find(items.begin(), items.end(), item);
        if (it == items.end()) return;
        items.erase(it);
        std::vector<T> rest = std::move(items);
        items.clear();
        for (T& x : rest) Push(std::move(x));
    }

    /// Keeps room for `n` items so a steady queue never reallocates.
    void Reserve(std::size_t n) { items.reserve(n); }

    static int Compare(const T& a, const T& b) {
        if constexpr (std::is_pointer_v<T>)
            return a->CompareTo(*b);
        else
            return a.CompareTo(b);
    }

private:
    // Moves the item at `pos` towards the root; it never climbs above an equal parent.
    void SiftDown(std::size_t startpos, std::size_t pos) {
        T item = std::move(items[pos]);
        while (pos > startpos) {
            std::size_t parent = (pos - 1) >> 1;
            if (Compare(items[parent], item) <= 0) break;
            items[pos] = std::move(items[parent]);
            pos = parent;
        }
        items[pos] = std::move(item);
    }

    // Bottom-up repair after the root was replaced: walk the hole down to a leaf along the lesser
    // children (the right one on ties), then let the item climb back.
    void SiftUp() {
        const std::size_t count = items.size();
        std::size_t index = 0, child = 1;
        T item = std::move(items[0]);
        while (child < count) {
            if (child + 1 < count && Compare(items[child + 1], items[child]) <= 0) ++child;
            items[index] = std::move(items[child]);
            index = child;
            child = 2 * index + 1;
        }
        items[index] = std::move(item);
        SiftDown(0, index);
    }

    std::vector<T> items;
};

}  // namespace Platformer::Core

#pragma once
// Lists kept in the order their entries came, from which what goes is mostly
// what came last (a label redrawn in every frame, an effect, a vehicle gone
// by): an entry is looked for from the end, and what follows it moves down
// by one. For the few entries after it, a loop of moves costs less than the
// general search and erase.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Erases an entry listed once; false when it is not listed.
template <class T>
bool eraseNewestFirst(std::vector<T*>& list, const T* entry) {
    T** const first = list.data();
    T** const end = first + list.size();
    for (T** at = end; at != first;) {
        if (*--at != entry) continue;
        // Mostly the last entry or the one before it: those need no call.
        if (end - at == 2) *at = at[1];
        else if (end - at > 2) std::copy(at + 1, end, at);
        list.pop_back();
        return true;
    }
    return false;
}

// Drops the entries from a place on that are gone, the others keeping their
// order: what a remove_if and an erase do, in one loop that a short stretch
// at the end goes through at once.
template <class T, class Gone>
void keepUnless(std::vector<T>& list, std::size_t from, Gone gone) {
    std::size_t kept = from;
    for (std::size_t i = from; i < list.size(); ++i) {
        if (gone(list[i])) continue;
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    list.erase(list.begin() + std::ptrdiff_t(kept), list.end());
}

}  // namespace engine

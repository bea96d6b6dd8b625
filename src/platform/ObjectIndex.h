#pragma once
// Objects by a key (their name, or their tag), each key's objects in
// creation order. The game looks up names and tags many times in every
// frame, so this is a flat open-addressing table over a cheap hash, and a
// key stays once seen (the same names and tags come back all the time): its
// list just empties.
#include "platform/NewestLast.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class ObjectIndex {
public:
    // A key turned into its place in the table, once: a lookup by it then
    // hashes and compares no text.
    struct Key {
        std::int32_t entry = -1;
    };
    Key keyOf(std::string_view key);
    const std::vector<GameObject*>& find(Key key) const { return entries_[std::size_t(key.entry)].objects; }
    const std::string& text(Key key) const { return entries_[std::size_t(key.entry)].key; }

    void add(std::string_view key, GameObject* object);
    void remove(std::string_view key, GameObject* object);
    // As above, by a key taken before: an object keeps the keys of its name
    // and tag, and goes and comes back (rebuilt in place) without hashing;
    // inline, as a label remade in every frame step comes here each time.
    [[gnu::always_inline]] void add(Key key, GameObject* object) {
        Entry& entry = entries_[std::size_t(key.entry)];
        entry.objects.push_back(object);
        changed(entry);
    }
    // An object is listed once, and what goes is mostly what came last.
    void remove(Key key, GameObject* object) {
        Entry& entry = entries_[std::size_t(key.entry)];
        if (eraseNewestFirst(entry.objects, object)) changed(entry);
    }
    // How many times the objects under a key have changed, or what a lookup
    // among them sees (one switched on or off, told by touch): a lookup's
    // answer kept with this count holds while the count stays.
    std::uint64_t changes(Key key) const { return entries_[std::size_t(key.entry)].changes; }
    void touch(Key key) { changed(entries_[std::size_t(key.entry)]); }
    // Keys watched together: one count of the changes under all of them,
    // for lookups of several keys kept with one count.
    void watch(Key key) { entries_[std::size_t(key.entry)].watched = true; }
    std::uint64_t watchedChanges() const { return watchedChanges_; }
    // The objects under the key in creation order; empty when there are none.
    const std::vector<GameObject*>& find(std::string_view key) const;

private:
    struct Entry {
        std::string key;
        std::uint64_t hash;
        std::vector<GameObject*> objects;
        std::uint64_t changes = 0;
        bool watched = false;
    };
    void changed(Entry& entry) {
        ++entry.changes;
        watchedChanges_ += entry.watched;
    }
    static std::uint64_t hashOf(std::string_view key);
    std::int32_t slotOf(std::string_view key, std::uint64_t hash) const;  // the entry, or -1
    void grow();

    std::vector<Entry> entries_;
    std::vector<std::int32_t> table_;  // entry numbers; -1 marks a free place
    const std::vector<GameObject*> none_{};
    std::uint64_t watchedChanges_ = 0;
};

}  // namespace engine

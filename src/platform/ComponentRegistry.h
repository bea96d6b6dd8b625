#pragma once
// Component types by name, so that assets can create them. A type may ask
// for an earlier creation step than others (lower order first), for the
// components every other one asks on its own creation.
#include "platform/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry {
public:
    // Registers the engine's own components (Canvas, Sprite, Text, Button,
    // SoundPlayer, Animator).
    ComponentRegistry();

    template <class T>
    void add(int creationOrder = 0) {
        types_[T::kTypeName] = Entry{creationOrder, [] { return std::make_unique<T>(); }};
    }

    std::unique_ptr<Component> create(std::string_view type) const;
    bool knows(std::string_view type) const { return types_.count(type) > 0; }
    int creationOrder(std::string_view type) const;
    std::vector<std::string_view> typeNames() const;
    // The canonical name (the registered string, which outlives everything).
    std::string_view canonicalName(std::string_view type) const;

private:
    struct Entry {
        int creationOrder;
        std::function<std::unique_ptr<Component>()> make;
    };
    std::map<std::string_view, Entry, std::less<>> types_;
};

}  // namespace engine

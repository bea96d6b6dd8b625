#pragma once
// Component types by name, so that assets can create them. A type may ask
// for an earlier creation step than others (lower order first), for the
// components every other one asks on its own creation.
#include "platform/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <new>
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
        types_[T::kTypeName] = Type{T::kTypeName, creationOrder, [] { return std::make_unique<T>(); },
                                    [](void* storage) -> Component* { return ::new (storage) T(); },
                                    assignmentOf<T>(), hasFrameStep<T>, hasLateFrameStep<T>,
                                    hasCreateStep<T>, hasStartStep<T>, hasDestroyStep<T>};
    }

    // A registered type: what it takes to make its components.
    struct Type {
        std::string_view name;  // the canonical name
        int creationOrder;
        std::function<std::unique_ptr<Component>()> make;
        Component* (*makeAt)(void* storage);
        // For a plain-valued type: gives a component another's values.
        void (*assign)(Component& to, const Component& from);
        bool framed;
        bool lateFramed;
        bool createStep;
        bool startStep;
        bool destroyStep;
    };
    // The type registered under the name; null when there is none.
    const Type* find(std::string_view type) const;

    std::unique_ptr<Component> create(std::string_view type) const;
    // A new component of the type, built in the memory that an earlier one
    // of the same type held (see Scene's recycling of template instances).
    // The type is looked up once for all the components built again.
    Component* recreate(const Type& type, void* storage) const;
    // A component of a plain-valued type made new where it stands: the
    // values of another of its type, and none of its steps taken yet.
    static void renew(const Type& type, Component& component, const Component& values);
    bool knows(std::string_view type) const { return types_.count(type) > 0; }
    int creationOrder(std::string_view type) const;
    std::vector<std::string_view> typeNames() const;
    // The canonical name (the registered string, which outlives everything).
    std::string_view canonicalName(std::string_view type) const;

private:
    template <class T>
    static auto assignmentOf() -> void (*)(Component&, const Component&) {
        if constexpr (T::kPlainValues)
            return [](Component& to, const Component& from) { static_cast<T&>(to) = static_cast<const T&>(from); };
        else
            return nullptr;
    }
    static Component* stepsOf(const Type& type, Component* made);
    std::map<std::string_view, Type, std::less<>> types_;
};

}  // namespace engine

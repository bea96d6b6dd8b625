#pragma once
// Makes its object tappable. A tap calls the operation named in onClick; a
// hold control calls onDown when the finger goes down on it and onUp when it
// lifts. The operation belongs to a component of the object itself, or of
// the object named in targetObject; target picks the component by type when
// more than one has an operation of that name.
//
// The tap area is width x height around the object's position, in the
// object's own units, or the box of its picture when no size is given.
#include "platform/Component.h"

#include <string>

namespace engine {

class Button final : public Component {
public:
    static constexpr std::string_view kTypeName = "Button";

    std::string onClick;
    std::string onDown;
    std::string onUp;
    std::string target;
    std::string targetObject;
    int argument = 0;
    bool passArgument = false;
    float width = 0;
    float height = 0;
    bool interactable = true;

    void bind(Binder& b) override {
        b.field("onClick", onClick);
        b.field("onDown", onDown);
        b.field("onUp", onUp);
        b.field("target", target);
        b.field("targetObject", targetObject);
        b.field("argument", argument);
        b.field("passArgument", passArgument);
        b.field("width", width);
        b.field("height", height);
        b.field("interactable", interactable);
    }

    bool calls(std::string_view operation) const {
        return !operation.empty() && (onClick == operation || onDown == operation || onUp == operation);
    }
};

}  // namespace engine

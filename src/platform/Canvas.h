#pragma once
// The root of the user interface. Its children are laid out in reference
// pixels, 720 to the view's height with the origin at the centre, and are
// drawn over the world and tapped before it.
#include "platform/Component.h"

namespace engine {

class Canvas final : public Component {
public:
    static constexpr std::string_view kTypeName = "Canvas";

    float referenceHeight = 720;

    void bind(Binder& b) override { b.field("referenceHeight", referenceHeight); }
    void onCreate() override;
};

// The canvas an object belongs to, if any.
Canvas* canvasOf(const GameObject& object);

}  // namespace engine

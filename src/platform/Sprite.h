#pragma once
// Shows a picture at its object's place, scaled by the object's world scale.
#include "platform/Component.h"

#include <string>

namespace engine {

class Sprite final : public Component {
public:
    static constexpr std::string_view kTypeName = "Sprite";
    static constexpr bool kPlainValues = true;

    PictureRef picture;
    std::string tint = "#FFFFFF";
    bool visible = true;

    void bind(Binder& b) override {
        b.field("picture", picture);
        b.field("tint", tint);
        b.field("visible", visible);
    }
};

}  // namespace engine

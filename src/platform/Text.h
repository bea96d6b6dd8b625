#pragma once
// A line of user-interface text.
#include "platform/Component.h"

#include <string>

namespace engine {

class Text final : public Component {
public:
    static constexpr std::string_view kTypeName = "Text";

    std::string text;
    float size = 32;               // reference pixels
    std::string color = "#333333";
    std::string align = "center";  // "left", "center" or "right" of the object's position
    std::string outline;           // an outline colour, or none

    void bind(Binder& b) override {
        b.field("text", text);
        b.field("size", size);
        b.field("color", color);
        b.field("align", align);
        b.field("outline", outline);
    }
    void setText(std::string value) { text = std::move(value); }
};

}  // namespace engine

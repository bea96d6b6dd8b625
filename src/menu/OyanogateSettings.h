#pragma once
// For parents: the hold gate in front of every outbound link and the
// ad-settings buttons, when the parents asked for it (`trainride --gate all`,
// kept in the store as "gate_all"). Without that setting only the maker's-apps
// button stands behind the gate, and only where its scene puts it there.
//
// OyanogateSettings sits on the scene object "Oyanogate" of each scene with
// outbound links and holds the gate panel to open there.
#include "platform/Component.h"

#include <functional>

namespace trainride {

class OyanogateSettings final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "OyanogateSettings";

    engine::TemplateRef MOFURA_Gate;
    engine::ObjectRef canvas;

    void bind(engine::Binder& b) override;
};

// Opens the gate panel under `canvas`. `passed` runs once a parent has held
// the button through the countdown, and only while `requester` (the control
// that asked) is still in the scene. While a gate panel is on the screen a
// second one does not open: its digits and button images would mix with the
// first one's, and a second tap on a link must not queue a second opening.
void openParentalGate(engine::Component& requester, const engine::TemplateRef& panel, engine::GameObject& canvas,
                      std::function<void()> passed);

// Runs `act` at once, or, when the parents put every link behind the gate,
// opens the scene's gate with it. A scene with no gate then opens nothing:
// a missing panel never lets a link past the setting.
void actForParents(engine::Component& requester, std::function<void()> act);

}  // namespace trainride

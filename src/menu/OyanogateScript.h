#pragma once
// The parental gate: a hold button that must be held down through a
// countdown of three digits (3, 2, 1) before its link opens. The count runs
// in frame steps, 80 a digit, 240 in all; letting go before the end opens
// nothing and the next press starts again at 3.
//
// The component sits on the hold button inside the gate panel; the digits
// and the pressed and released button images are separate objects under the
// canvas (tags "countdown" and "oyagate"). When the gate opens it removes
// its own object; the panel and its back button stay.
//
// What opening does: the request the panel was opened for (see
// OyanogateSettings.h), or, for a gate that stands by itself, the maker's
// top page.
#include "platform/Component.h"
#include "platform/SoundPlayer.h"

#include <functional>
#include <vector>

namespace trainride {

class OyanogateScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "OyanogateScript";
    static constexpr int kStepsPerDigit = 80;
    static constexpr int kIdle = 4;

    int countdown_suuji = 0;
    int countdown = kIdle;
    engine::ObjectRef canvas;
    std::vector<engine::TemplateRef> suuji_kirikae;
    std::vector<engine::TemplateRef> btn_kirikae;
    bool buttonDownFlag = false;
    engine::ClipRef po;
    engine::ComponentRef<engine::SoundPlayer> audioSource;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void onButtonDown();
    void onButtonUp();

    // What the gate does once it has been held through, in place of opening
    // the maker's top page. It runs only while `requester` is still there.
    void setRequest(engine::GameObject& requester, std::function<void()> passed);

private:
    void show(const engine::TemplateRef& picture);
    void tickTo(int digit);
    void open();

    engine::ObjectRef requester_;
    std::function<void()> passed_;
    bool hasRequest_ = false;
};

}  // namespace trainride

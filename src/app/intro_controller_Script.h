#pragma once
// The intro scene's router: on start it decides, by platform and by the
// launch state "kidou", where the app goes next. A first launch (or the test
// mode) goes to the consent scene, every later one to the title scene. On an
// iOS device it takes no route and the intro stays as laid out.
#include "app/SceneChange.h"
#include "platform/Component.h"
#include "platform/Device.h"

#include <memory>
#include <string>

namespace trainride {

// The platform code the start-up components work with: 0 Android, 1 an iOS
// device, 2 the engine's editor. Any other platform keeps `unchanged`, so a
// desktop build takes whatever route the scene set (the Android one unless
// the scene says otherwise).
int platformCode(engine::PlatformKind platform, int unchanged);

// The first-launch count that the intro and the agreement controller share:
// logs the launch state read (0), counts this launch as the first and saves
// it at once.
void countFirstLaunch(engine::Engine& engine, int& kidouNum);

class intro_controller_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "intro_controller_Script";

    int Kidou_num = 0;
    int oscheck = 0;
    bool ForceTest = false;
    engine::ObjectRef LoadPanel;
    std::shared_ptr<engine::SceneLoad> async;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void OS_checkState();
    engine::Routine LoadScene(std::string sceneName) { return changeSceneBehindLoadPanel(*this, sceneName); }

private:
    void startTestMode();
    void routeByLaunchState();
};

}  // namespace trainride

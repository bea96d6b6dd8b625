#pragma once
// The ride scene with its settings menu and parental gate, booted headless,
// and the steps the menu tests take: open the menu, open the gate, hold it.
#include "ride/RideWorld.h"

#include <algorithm>
#include <string>

namespace menu_testing {

using ride_testing::RideWorld;

class MenuWorld : public RideWorld {
public:
    explicit MenuWorld(const std::string& language = "ja") : RideWorld(language) { frames(1); }

    engine::Engine& engine() { return *world->engine; }
    engine::GameObject& named(std::string_view name) { return world->named(name); }
    engine::GameObject* find(std::string_view tag) { return world->scene().findWithTag(tag); }
    const std::vector<std::string>& links() const { return world->events.links; }
    bool logged(const std::string& line) const {
        const auto& log = world->events.log;
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    void openMenu() {
        engine().tap(named("SET_menu_open"));
        frames(1);
    }
    // Taps one of the open menu's controls.
    void tapInMenu(std::string_view name) { engine().tap(*find("Set_menu")->findChild(name)); }
    void openGate() {
        openMenu();
        tapInMenu("apps_link");
        frames(1);
    }
    engine::GameObject& holdButton() { return named("oyagate_btn"); }
};

}  // namespace menu_testing

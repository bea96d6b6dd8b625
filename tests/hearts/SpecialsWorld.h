#pragma once
// The ride scene as the game ships it, started on a day already rewarded
// with a given heart count, the how-to pop-up out of the way, and handles on
// what the specials tests drive: the SP button, the special pop-up and its
// buttons, the special that runs, the train. A test may change the game's
// asset documents before the scene is built (as the scene editor would).
#include "hearts/DateCode.h"
#include "hearts/heart_controller_Script.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "ride/GameControllerScript.h"
#include "ride/RideWorld.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace specials_testing {

using testing_support::TestWorld;

using DocumentEdit = std::function<void(const std::string& file, std::string& text)>;
using ride_testing::gameDocuments;
using ride_testing::gameRegistry;

inline constexpr engine::CivilDateTime kMorning{2025, 3, 10, 9, 0, 0};

// The code the heart controller stores for a local midnight at UTC.
inline std::string midnightCode(int year, int month, int day) {
    const trainride::DateValue midnight{trainride::ticksFromCivil(year, month, day), trainride::DateKind::Local};
    return trainride::formatDateCode(trainride::encodeDate(midnight, [](std::int64_t) { return std::int64_t{0}; }));
}

class SpecialsWorld {
public:
    // `prepare` sets the device or the services up before the game starts.
    explicit SpecialsWorld(int hearts, const std::string& language = "ja", const DocumentEdit& edit = {},
                           const std::function<void(TestWorld&)>& prepare = {})
        : world(std::make_unique<TestWorld>(gameDocuments(edit), gameRegistry())) {
        if (prepare) prepare(*world);
        world->device.setLanguage(language);
        world->device.setLocalTime(kMorning);
        world->preferences.setInt("kidou", 2);
        world->preferences.setInt("SaveHeart", hearts);
        world->preferences.setText("today_save", midnightCode(2025, 3, 10));
        world->engine->boot("MainScene");
        frames(1);
        for (engine::GameObject* howto : live("howto")) scene().destroy(*howto);
        frames(1);
    }

    engine::Scene& scene() { return world->scene(); }
    void frames(int count, double dt = 1.0 / 60) { world->frames(count, dt); }
    // Frame steps of 1/60 second for that many more seconds of game time.
    void runFor(double seconds) {
        const double until = world->engine->time() + seconds;
        while (world->engine->time() + 1e-9 < until) world->engine->step(1.0 / 60);
    }
    double now() const { return world->engine->time(); }

    engine::GameObject& named(std::string_view name) { return scene().objectNamed(name); }
    trainride::heart_controller_Script& hearts() {
        return named("heart_controller").component<trainride::heart_controller_Script>();
    }
    trainride::GameControllerScript& ride() {
        return named("BgController").component<trainride::GameControllerScript>();
    }
    std::string heartText() { return named("heart_text").component<engine::Text>().text; }

    // Live objects (not being destroyed) with a tag, and their names.
    std::vector<engine::GameObject*> live(std::string_view tag) {
        std::vector<engine::GameObject*> found;
        for (const auto& o : scene().objects())
            if (o->tag() == tag && !o->destroyPending()) found.push_back(o.get());
        return found;
    }
    std::vector<std::string> liveNames(std::string_view tag) {
        std::vector<std::string> names;
        for (auto* o : live(tag)) names.push_back(o->name());
        return names;
    }
    engine::GameObject* liveNamed(std::string_view name) {
        for (const auto& o : scene().objects())
            if (o->name() == name && !o->destroyPending()) return o.get();
        return nullptr;
    }
    engine::GameObject& only(std::string_view tag) {
        auto found = live(tag);
        if (found.size() != 1)
            throw std::runtime_error(std::to_string(found.size()) + " live objects tagged " + std::string(tag));
        return *found[0];
    }
    static std::string pictureOf(const engine::GameObject& object) {
        const auto* sprite = object.getComponent<engine::Sprite>();
        return sprite && sprite->picture ? sprite->picture->name : std::string();
    }

    bool tap(engine::GameObject& object) { return world->engine->tap(object); }
    bool tapNamed(std::string_view name) {
        engine::GameObject* object = liveNamed(name);
        return object && tap(*object);
    }
    // The SP button opens the special pop-up; the pop-up's buttons then start.
    void openSpecialPopUp() {
        tap(only("SP_BTN"));
        frames(1);
    }
    void buy(const std::string& special) {
        openSpecialPopUp();
        tapNamed("sp_buy_" + special);
        frames(1);
    }

    engine::TemplateRef templateNamed(std::string_view name) {
        return engine::TemplateRef(world->assets_.findTemplate(name));
    }

    int played(const std::string& soundAtObject) const {
        return int(std::count(world->events.sounds.begin(), world->events.sounds.end(), soundAtObject));
    }
    int logged(const std::string& line) const {
        return int(std::count(world->events.log.begin(), world->events.log.end(), line));
    }
    const std::vector<std::string>& faults() const { return world->events.faults; }

    std::unique_ptr<TestWorld> world;
};

}  // namespace specials_testing

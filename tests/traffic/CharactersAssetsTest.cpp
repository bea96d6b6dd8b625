// What the assets of the sirens, works vehicles and surprise characters
// must hold, as `trainride check-assets` sees it: the game's own assets pass,
// and each way of breaking them (too few templates, a tag or a tap target
// missing, the siren lights' parameter gone, a heart effect that would stay
// for ever, a line missing from the scene) is reported against the
// component that relies on it (or, for the lists of templates, against the
// list).
#include "ride/RideWorld.h"

#include "app/GameContract.h"
#include "platform/AssetCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using ride_testing::gameDocuments;
using DocumentEdit = std::function<void(const std::string& file, std::string& text)>;

// Gathers the problems of three stages in one list: reading the edited documents, checking the
// assets against the registered components, and checking them against the game's contract. A case
// can therefore expect a report without knowing which stage makes it.
std::vector<engine::AssetProblem> checkEdited(const DocumentEdit& edit) {
    std::vector<engine::AssetProblem> problems;
    const engine::AssetLibrary assets = engine::AssetLibrary::fromDocuments(gameDocuments(edit), problems);
    auto found = engine::checkAssets(assets, ride_testing::gameRegistry());
    problems.insert(problems.end(), found.begin(), found.end());
    found = engine::checkContract(assets, trainride::gameContract());
    problems.insert(problems.end(), found.begin(), found.end());
    return problems;
}

// Edits one JSON document of the game's assets.
DocumentEdit inFile(const std::string& wanted, std::function<void(nlohmann::json&)> change) {
    // Both values are captured by copy because the returned edit outlives this call. It is offered
    // each document in turn and leaves the others untouched; the wanted one is parsed, changed and
    // written back as text. A file name that matches nothing changes nothing, and the case then
    // fails for want of a problem.
    return [wanted, change](const std::string& file, std::string& text) {
        if (file != wanted) return;
        nlohmann::json doc = nlohmann::json::parse(text);
        change(doc);
        text = doc.dump();
    };
}

// The reference points into the scene document, so changes made through it are changes to the
// document. A name that isn't found throws, which stops a renamed object from turning a case into
// an edit of nothing.
nlohmann::json& sceneObject(nlohmann::json& scene, const std::string& name) {
    for (auto& o : scene["scene"]["objects"])
        if (o["name"] == name) return o;
    throw std::runtime_error("no scene object " + name);
}

nlohmann::json& componentOf(nlohmann::json& object, const std::string& type) {
    for (auto& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no component " + type);
}

// Removes the first component of the type and returns at once, since erasing invalidates the
// iterator the loop would go on with. Unlike componentOf, it does nothing when the type isn't
// there.
void dropComponent(nlohmann::json& object, const std::string& type) {
    auto& list = object["components"];
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)["type"] == type) {
            list.erase(it);
            return;
        }
}

TEST(CharactersAssets, TheGamesAssetsHoldEverythingTheyNeed) {
    const auto problems = checkEdited({});
    // The text after << is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().text();
}

TEST(CharactersAssets, EachBrokenNeedIsReportedAgainstItsComponent) {
    const std::string scene = "ride/scene.json";
    const std::string pictures = "traffic/gen_characters.json";
    // Both where and message are fragments: where is looked for in the problem's place and message
    // in its text, so a case need not spell out the whole report.
    struct Case {
        const char* what;
        DocumentEdit edit;
        const char* where;
        const char* message;
    };
    // Each edit breaks one need. In the first, erase(2) takes the third entry out of the car list,
    // which leaves the 2 templates its message speaks of where 3 are needed.
    const Case cases[] = {
        {"two emergency vehicles",
         inFile(scene, [](nlohmann::json& d) { componentOf(sceneObject(d, "KinkyuObject"), "kinkyu_Script")["car"].erase(2); }),
         "KinkyuObject kinkyu_Script.car", "holds 2 templates; the game draws from 3"},
        {"a works siren clip missing",
         inFile(scene, [](nlohmann::json& d) { componentOf(sceneObject(d, "WorkObject"), "work_Script").erase("se9"); }),
         "WorkObject work_Script", "se9 names a clip"},
        {"a works vehicle tagged otherwise",
         inFile(pictures, [](nlohmann::json& d) { d["templates"]["traffic_work_crane"]["tag"] = "car_0"; }),
         "template/traffic_work_crane", "must carry the tag \"work\""},
        {"an emergency vehicle without its lights' parameter",
         inFile(pictures, [](nlohmann::json& d) { d["animators"]["traffic_kinkyu_police"].erase("parameters"); }),
         "KinkyuObject kinkyu_Script", "\"tap_kinkyu\""},
        {"a UFO that cannot be tapped",
         inFile(pictures, [](nlohmann::json& d) { dropComponent(d["templates"]["traffic_ufo"], "ufo_tap"); }),
         "UFOObject ufo_Script", "carries a ufo_tap"},
        {"an explosion that stays",
         inFile(pictures, [](nlohmann::json& d) { dropComponent(d["templates"]["traffic_ufo_bakuha"], "jimetsuScript"); }),
         "ufo_tap", "UFO_bakuha (traffic_ufo_bakuha) carries a jimetsuScript"},
        {"an acorn without a sound player",
         inFile(pictures, [](nlohmann::json& d) { dropComponent(d["templates"]["traffic_donguri_1"], "SoundPlayer"); }),
         "template/traffic_donguri_1", "needs a SoundPlayer"},
        {"a dinosaur without its tap target",
         inFile(pictures, [](nlohmann::json& d) { dropComponent(d["templates"]["traffic_tyrano"], "tyrano_tap"); }),
         "TyranoObject tyrano_Script", "tyrano (traffic_tyrano) carries a tyrano_tap"},
        {"a dinosaur that cannot roar",
         inFile(pictures, [](nlohmann::json& d) { dropComponent(d["templates"]["traffic_tyrano"], "SoundPlayer"); }),
         "tyrano tyrano_tap", "tyrano carries a SoundPlayer"},
        {"no works line in the scene",
         inFile(scene, [](nlohmann::json& d) {
             auto& objects = d["scene"]["objects"];
             for (auto it = objects.begin(); it != objects.end(); ++it)
                 if ((*it)["name"] == "WorkObject") {
                     // The iterator is invalid after this, so the loop must stop here.
                     objects.erase(it);
                     break;
                 }
         }),
         "work_tap", "a scene object named \"WorkObject\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only this case's edit is passed, so the breakages do not add up from one case to the
        // next.
        const auto problems = checkEdited(c.edit);
        ASSERT_FALSE(problems.empty());
        bool reported = false;
        std::string all;
        for (const auto& p : problems) {
            all += p.text() + "\n";
            // Place and message must match within the same problem. Further problems are allowed,
            // as one edit may upset several checks; they are collected so that a failure can show
            // the whole list.
            reported = reported || (p.where.find(c.where) != std::string::npos &&
                                    p.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(reported) << all;
    }
}

}  // namespace

// What the road's assets must hold: 60 different cars for each car line,
// tagged for their line and tappable, with horns that play; three different
// buses that bring a bus stop and a stop-request sign with the right tags;
// cars and buses whose wheels stand on the road in every lane. And what
// `trainride check-assets` says of the game's assets and of broken ones.
#include "app/GameComponents.h"
#include "app/GameContract.h"
#include "platform/AssetCheck.h"
#include "platform/ClipSynth.h"
#include "platform/ComponentRegistry.h"
#include "ride/RideWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

using ride_testing::gameDocuments;

// The road on the nearest landscape layer, and the pavement in front of it.
constexpr float kRoadTop = -2.42f, kRoadBottom = -3.92f;
// World heights, y upwards, so a top is the larger number. The pavement starts 0.1 below the
// road's lower edge, and the tests compare strictly against both bounds, so a foot in that gap
// counts for neither.
constexpr float kPavementTop = -4.02f, kPavementBottom = -4.4f;

// Passes edit on to gameDocuments, so a test can alter the documents' text before they are parsed
// into a library. An edit must still leave them loadable: a load problem fails the test here,
// before the contract is looked at. The front() in the message is evaluated only on failure, when
// the list has an entry.
engine::AssetLibrary roadAssets(const std::function<void(const std::string&, std::string&)>& edit = {}) {
    std::vector<engine::AssetProblem> problems;
    engine::AssetLibrary assets = engine::AssetLibrary::fromDocuments(gameDocuments(edit), problems);
    EXPECT_TRUE(problems.empty()) << problems.front().text();
    return assets;
}

// First component of that type, or null. The pointer leads into desc, so it lasts only as long as
// the library that holds the template. The helpers below dereference it at once and need the
// component to be there.
const engine::ComponentDesc* roadComponentOf(const engine::ObjectDesc& desc, const std::string& type) {
    for (const auto& c : desc.components)
        if (c.type == type) return &c;
    return nullptr;
}

// The template list of a component on a scene object of the ride scene.
std::vector<const engine::ObjectDesc*> listOf(const engine::AssetLibrary& assets, const std::string& object,
                                              const std::string& type) {
    std::vector<const engine::ObjectDesc*> out;
    for (const auto& o : assets.findScene("MainScene")->objects) {
        if (o.name != object) continue;
        // Lookup results go in unchecked and in list order, so the size counts the names listed,
        // and callers test each entry against null before using it.
        for (const auto& name : roadComponentOf(o, type)->fields["car"]) out.push_back(assets.findTemplate(name.get<std::string>()));
    }
    return out;
}

const engine::PictureDesc& pictureOf(const engine::AssetLibrary& assets, const engine::ObjectDesc& desc) {
    return *assets.findPicture(roadComponentOf(desc, "Sprite")->fields["picture"].get<std::string>());
}

// The lowest point of a picture placed at a height, in world units.
float footAt(const engine::AssetLibrary& assets, const engine::ObjectDesc& desc, float y) {
    // bounds.y is an offset from the object's own height, scaled with the template: a bound of
    // -0.5 at scale 1 puts the foot of a car at -3.07 on -3.57.
    return y + pictureOf(assets, desc).bounds.y * desc.scale.y;
}

// One problem per line, and an empty string for none, so that comparing with "" also prints
// whatever was found.
std::string problemsText(const std::vector<engine::AssetProblem>& problems) {
    std::string all;
    for (const auto& p : problems) all += p.text() + "\n";
    return all;
}

TEST(RoadAssets, EachCarLineDrawsFromSixtyDifferentTappableCars) {
    const engine::AssetLibrary assets = roadAssets();
    struct Line {
        const char* object;
        const char* type;
        const char* tag;
        float lanes[2];
    };
    // Each template must fit both lanes of its line. For the first line the foot must lie between
    // 0.02 and 0.85 below the car's own height: -2.4 - 0.02 is the road's top, -3.07 - 0.85 its
    // bottom.
    for (const Line& line : {Line{"CarObject", "Car_Script", "car_0", {-2.4f, -3.07f}},
                             Line{"CarObject2", "Car_Script2", "car_1", {-2.6f, -2.9f}}}) {
        SCOPED_TRACE(line.object);
        const auto cars = listOf(assets, line.object, line.type);
        ASSERT_EQ(cars.size(), 60u);
        std::set<std::string> pictures;
        for (const engine::ObjectDesc* car : cars) {
            ASSERT_NE(car, nullptr);
            SCOPED_TRACE(car->name);
            EXPECT_EQ(car->tag, line.tag);
            // Compares the drawn shapes as text, not the picture names, so two names for the same
            // drawing count once and the set falls short of 60.
            pictures.insert(engine::shapesJson(pictureOf(assets, *car)).dump());
            const engine::ComponentDesc* tap = roadComponentOf(*car, "car_tap");
            ASSERT_NE(tap, nullptr);
            const engine::Clip* horn = assets.findClip(tap->fields["se"].get<std::string>());
            ASSERT_NE(horn, nullptr);
            // A value here is a complaint about the recipe; none means it passes.
            EXPECT_FALSE(engine::validateClipRecipe(horn->recipe).has_value());
            EXPECT_EQ(tap->fields["heart_get"], "traffic_heart_get");
            EXPECT_NE(roadComponentOf(*car, "Button"), nullptr);
            EXPECT_NE(roadComponentOf(*car, "SoundPlayer"), nullptr);
            for (float y : line.lanes) {
                const float foot = footAt(assets, *car, y);
                EXPECT_LT(foot, kRoadTop);
                EXPECT_GT(foot, kRoadBottom) << "its wheels stand on the road";
            }
        }
        EXPECT_EQ(pictures.size(), 60u) << "every car looks different";
    }
    std::set<std::string> horns;
    // These entries need no null check: a missing car, tap or horn above has already ended the
    // test through its ASSERT.
    for (const engine::ObjectDesc* car : listOf(assets, "CarObject", "Car_Script"))
        horns.insert(roadComponentOf(*car, "car_tap")->fields["se"].get<std::string>());
    EXPECT_GE(horns.size(), 8u) << "cars of different kinds sound different";
}

TEST(RoadAssets, ThreeDifferentBusesBringTheirStopAndSign) {
    const engine::AssetLibrary assets = roadAssets();
    const auto buses = listOf(assets, "BusObject", "bus_Script");
    ASSERT_EQ(buses.size(), 3u);
    std::set<std::string> pictures;
    for (const engine::ObjectDesc* bus : buses) {
        ASSERT_NE(bus, nullptr);
        SCOPED_TRACE(bus->name);
        EXPECT_EQ(bus->tag, "bus");
        pictures.insert(engine::shapesJson(pictureOf(assets, *bus)).dump());
        EXPECT_NE(roadComponentOf(*bus, "Animator"), nullptr) << "the line pauses it at the stop";
        const engine::ComponentDesc* tap = roadComponentOf(*bus, "bus_tap");
        ASSERT_NE(tap, nullptr);
        EXPECT_NE(assets.findClip(tap->fields["se"].get<std::string>()), nullptr);
        // Stop and sign are reached through the names in the bus's tap component, so this follows
        // the same references a bus carries.
        const engine::ObjectDesc* stop = assets.findTemplate(tap->fields["BusStop"].get<std::string>());
        const engine::ObjectDesc* sign = assets.findTemplate(tap->fields["BusStopBtn"].get<std::string>());
        ASSERT_TRUE(stop && sign);
        EXPECT_EQ(stop->tag, "busStop");
        EXPECT_EQ(sign->tag, "tomari");
        const float wheels = footAt(assets, *bus, -3.23f);
        EXPECT_LT(wheels, kRoadTop);
        EXPECT_GT(wheels, kRoadBottom);
        // At -3.27 the stop's foot must reach between 0.75 and 1.13 below its own height to land
        // on the pavement.
        const float foot = footAt(assets, *stop, -3.27f);
        EXPECT_LT(foot, kPavementTop);
        EXPECT_GT(foot, kPavementBottom) << "the stop stands on the pavement";
    }
    EXPECT_EQ(pictures.size(), 3u);
}

TEST(RoadAssets, TheGamesAssetsKeepTheirContract) {
    const engine::AssetLibrary assets = roadAssets();
    engine::ComponentRegistry registry;
    // The registry must be filled first, as checkAssets judges the assets against it; the contract
    // check takes no registry.
    trainride::registerGameComponents(registry);
    EXPECT_EQ(problemsText(engine::checkAssets(assets, registry)), "");
    EXPECT_EQ(problemsText(engine::checkContract(assets, trainride::gameContract())), "");
}

// Broken assets: a line with too few cars, a car without its line's tag, a
// bus whose sign carries the wrong tag, a scene object that takes a car tag.
TEST(RoadAssets, TheContractNamesWhatIsBroken) {
    // Runs on the text of the documents, picking its targets by file name. All four breakages go
    // in together, so the contract check has to go on past its first finding to name them all.
    const engine::AssetLibrary assets = roadAssets([](const std::string& file, std::string& text) {
        nlohmann::json doc = nlohmann::json::parse(text);
        if (file == "ride/scene.json") {
            for (auto& o : doc["scene"]["objects"]) {
                // Index 59 is the last of 60, which leaves 59. The line's script has to stay the
                // object's first component for this to reach the list.
                if (o["name"] == "CarObject2") o["components"][0]["car"].erase(59);
                if (o["name"] == "Houi") o["tag"] = "car_0";
            }
        }
        if (file == "traffic/gen_road.json") {
            // A real car tag, but the other line's: the contract must tie each template to the
            // line that lists it, not just accept any car tag.
            doc["templates"]["road_car_0_07"]["tag"] = "car_1";
            doc["templates"]["road_stop_sign"]["tag"] = "sign";
        }
        text = doc.dump();
    });
    const std::string all = problemsText(engine::checkContract(assets, trainride::gameContract()));
    // Searches for each message within the whole text, so the order of the problems and further
    // ones beside them do not matter.
    EXPECT_NE(all.find("CarObject2 Car_Script2.car: holds 59 templates; the game draws from 60"), std::string::npos)
        << all;
    EXPECT_NE(all.find("template/road_car_0_07: is in scene MainScene/CarObject Car_Script.car and must carry the tag "
                       "\"car_0\""),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("bus_tap.BusStopBtn: names \"road_stop_sign\", which must carry the tag \"tomari\""),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("scene MainScene/Houi: carries the tag \"car_0\""), std::string::npos) << all;
}

}  // namespace

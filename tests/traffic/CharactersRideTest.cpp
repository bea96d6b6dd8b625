// Long rides with the emergency and works vehicles, the UFO, the dinosaur
// and the acorns tapped at random: the scripted rides of ten minutes and of
// one hour (tests/sim/characters_*.sim) through the headless runner, and an
// hour in-process that looks at every frame step. Each line keeps one
// vehicle, each character at most one of itself, nothing piles up, and the
// heart count is what the lucky taps and the clock gave.
#include "hearts/SpecialsWorld.h"

#include "app/GameComponents.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/Random.h"
#include "platform/headless/SimRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// These are the tags the objects carry, used both to look up something to tap and as keys of the
// outcomes.
const char* const kCharacterKinds[] = {"kinkyu", "work", "ufo", "tyrano", "donguri"};

// --- the scripted rides ---

struct CharacterSample {
    double time;
    std::size_t objects;
    std::map<std::string, int> byTag;
    std::map<std::string, int> byName;
};

// What one run printed, boiled down. Both heart counts begin at -1 for never reported; the test
// compares heart with a sum of sound counts, which can't be negative, so a run without a heart
// dump fails instead of passing on two equal -1s.
struct CharacterTrace {
    int status = -1;
    std::string errors;
    std::vector<CharacterSample> samples;
    std::map<std::string, int> sounds;  // clip@object -> times played
    int heart = -1;
    int savedHeart = -1;
};

CharacterTrace runCharacterScript(const std::string& name) {
    engine::ComponentRegistry registry;
    trainride::registerGameComponents(registry);
    std::vector<engine::AssetProblem> problems;
    const engine::AssetLibrary assets = engine::AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems);
    std::ifstream file(std::string(TRAINRIDE_TEST_DIR) + "/sim/" + name);
    std::ostringstream script, out, errors;
    script << file.rdbuf();
    CharacterTrace trace;
    trace.status = engine::runSim(script.str(), assets, registry, out, errors);
    trace.errors = errors.str();
    // The runner's output is read as one JSON object per line, told apart by its ev field. Later
    // prefs and dump events overwrite earlier ones, so the last values stand.
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        const std::string ev = event["ev"];
        if (ev == "sound") trace.sounds[event["clip"].get<std::string>() + "@" + event["object"].get<std::string>()]++;
        if (ev == "prefs") trace.savedHeart = event["values"].value("SaveHeart", -1);
        // The heart field is taken from the first component in the dump, so the heart controller's
        // script must come first on its object.
        if (ev == "dump" && event["object"]["name"] == "heart_controller")
            trace.heart = event["components"][0]["fields"]["heart"];
        if (ev != "scene" || !event.contains("objects")) continue;
        CharacterSample sample{event["t"].get<double>(), event["objects"].size(), {}, {}};
        for (const auto& object : event["objects"]) {
            sample.byTag[object["tag"].get<std::string>()]++;
            sample.byName[object["name"].get<std::string>()]++;
        }
        trace.samples.push_back(sample);
    }
    return trace;
}

class CharactersSim : public testing::TestWithParam<const char*> {};

TEST_P(CharactersSim, OneOfEachNothingPilingUpAndTheHeartsAsEarned) {
    const CharacterTrace trace = runCharacterScript(GetParam());
    ASSERT_EQ(trace.status, 0) << trace.errors;
    // Four is the least that keeps the first two samples, which give early, apart from the last
    // two, which give late.
    ASSERT_GE(trace.samples.size(), 4u);
    std::size_t early = 0, late = 0;
    for (std::size_t i = 0; i < trace.samples.size(); ++i) {
        const CharacterSample& s = trace.samples[i];
        SCOPED_TRACE(s.time);
        // Looks a key up without adding it, as the maps are const; a tag or name that never
        // occurred counts as 0.
        auto count = [&](const std::map<std::string, int>& m, const char* key) {
            auto it = m.find(key);
            return it == m.end() ? 0 : it->second;
        };
        EXPECT_EQ(count(s.byTag, "kinkyu"), 1);
        EXPECT_EQ(count(s.byTag, "work"), 1);
        EXPECT_EQ(count(s.byTag, "tyrano"), 1);
        EXPECT_LE(count(s.byTag, "ufo"), 1);
        EXPECT_LE(count(s.byTag, "donguri"), 1);
        EXPECT_LE(count(s.byName, "heart_get"), 2);
        EXPECT_EQ(count(s.byName, "ufo_bakuha"), 0) << "an explosion goes within a second";
        if (i < 2) early = std::max(early, s.objects);
        if (i + 2 >= trace.samples.size()) late = std::max(late, s.objects);
    }
    EXPECT_LE(late, early + 10);

    // Every heart added plays the heart controller's sparkle (a lucky tap)
    // or its timed chime: the count at the end is exactly those, and saved.
    auto played = [&](const std::string& key) {
        auto it = trace.sounds.find(key);
        return it == trace.sounds.end() ? 0 : it->second;
    };
    // The sounds serve as an independent tally: 5 sparkles and 12 chimes, for example, must leave
    // the heart count at 17.
    const int lucky = played("kirarin@heart_controller");
    const int timed = played("poon@heart_controller");
    const int ufosTapped = played("explosion@ufo_bakuha");
    EXPECT_GE(ufosTapped, 3);
    EXPECT_GE(lucky, ufosTapped) << "every UFO tapped earns a heart";
    EXPECT_EQ(trace.heart, lucky + timed);
    EXPECT_EQ(trace.savedHeart, trace.heart);
}

INSTANTIATE_TEST_SUITE_P(Rides, CharactersSim,
                         testing::Values("characters_ten_minutes.sim", "characters_one_hour.sim"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).find("hour") != std::string::npos ? "OneHour"
                                                                                               : "TenMinutes";
                         });

// --- an hour in-process, every frame step looked at ---

struct TapOutcome {
    int taps = 0;
    int hearts = 0;
};

TEST(CharactersRide, AnHourOfRandomTapsKeepsOneOfEachAtEveryFrameStep) {
    specials_testing::SpecialsWorld w(0);
    // The fixed seed makes the choice of taps the same on each run.
    engine::Random dice(7);
    std::map<std::string, TapOutcome> outcomes;
    std::size_t most = 0, mostEarly = 0;
    int dinosaurHearts = 0;
    int heartsFromTaps = 0;
    // A power of two, so adding it up in binary brings no rounding error. The hour comes to 3600 *
    // 32 = 115200 frames.
    constexpr double kDt = 1.0 / 32;
    const int frames = int(3600 / kDt);
    for (int f = 0; f < frames; ++f) {
        w.frames(1, kDt);
        std::map<std::string, int> byTag;
        std::size_t live = 0;
        for (const auto& o : w.scene().objects()) {
            // Objects waiting to be destroyed are still in the scene's list; counting them would
            // show two of a kind while one replaces another.
            if (o->destroyPending()) continue;
            ++live;
            byTag[o->tag()]++;
        }
        // Indexing the map adds a missing tag with 0, so a line that has lost its vehicle fails
        // here too.
        ASSERT_EQ(byTag["kinkyu"], 1) << "at " << w.now();
        ASSERT_EQ(byTag["work"], 1) << "at " << w.now();
        ASSERT_EQ(byTag["tyrano"], 1) << "at " << w.now();
        ASSERT_LE(byTag["ufo"], 1) << "at " << w.now();
        ASSERT_LE(byTag["donguri"], 1) << "at " << w.now();
        most = std::max(most, live);
        // The first ten minutes set the yardstick for the whole hour: the peak may exceed theirs
        // by at most 10 objects.
        if (w.now() < 600) mostEarly = std::max(mostEarly, live);

        // About one tap a second, on a kind drawn at random, now and then two
        // on the same thing at once.
        if (dice.range(0, 32) != 0) continue;
        const std::string kind = kCharacterKinds[dice.range(0, int(std::size(kCharacterKinds)))];
        const auto found = w.live(kind);
        // The UFO and the acorn may be absent, in which case this tap is dropped and not counted
        // in the outcomes.
        if (found.empty()) continue;
        const int times = dice.range(0, 4) == 0 ? 2 : 1;
        for (int t = 0; t < times; ++t) {
            // No frame runs between the two readings, so a heart given by the clock can't be
            // mistaken for one earned by the tap. A double tap also hits the same object twice for
            // that reason.
            const int before = w.hearts().Heart();
            w.tap(*found.front());
            const int earned = w.hearts().Heart() - before;
            ASSERT_GE(earned, 0);
            ASSERT_LE(earned, 1);
            if (kind == "ufo") {
                // The second tap of a pair lands on a UFO that has already paid, so it must earn
                // nothing.
                ASSERT_EQ(earned, t == 0 ? 1 : 0) << "a UFO tap always earns one heart";
            }
            if (kind == "tyrano") dinosaurHearts += earned;
            outcomes[kind].taps++;
            outcomes[kind].hearts += earned;
            heartsFromTaps += earned;
        }
    }
    // Without this, a kind that was never found would pass the checks on its taps unnoticed.
    for (const char* kind : kCharacterKinds) EXPECT_GT(outcomes[kind].taps, 0) << kind;
    EXPECT_EQ(dinosaurHearts, 1) << "only the first tap of the ride";
    EXPECT_LE(most, mostEarly + 10);
    // Not an equality, because hearts that came from elsewhere than these taps, such as the timed
    // ones, are in the total too.
    EXPECT_GE(w.hearts().Heart(), heartsFromTaps);
    EXPECT_EQ(w.world->preferences.getInt("SaveHeart", -1), w.hearts().Heart());
    EXPECT_TRUE(w.faults().empty()) << w.faults().front();
}

}  // namespace

#pragma once
// A monkey at the controls: seeded random input to the headless game, and a
// check after every step that the game is still sound. Every event it makes is
// a line (or a few) of the sim runner's script, so a run that goes wrong comes
// back as a script `trainride sim` replays: the shortest one the monkey could
// find that still goes wrong the same way.
//
// The events: taps and pointer downs, moves and ups at random points of the
// screen, taps on the controls that are live in the scene, frame steps of
// random lengths, the ads service and the network coming and going, kills and
// restarts (a restart finds the store as the saved file would leave it).
// After each one: no fault reported, the scene's object count under a bound,
// the watched store numbers in their range, and the store read back through
// the save file exactly as it is.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace engine {

class AssetLibrary;
class ComponentRegistry;

// A store number that must stay within [low, high].
struct MonkeyRange {
    std::string key;
    std::int64_t low = 0;
    std::int64_t high = 0;
};

struct MonkeySettings {
    std::uint64_t seed = 1;
    long long events = 1000;
    // Every boot starts this scene; empty: the start scene first, then at
    // each restart the start scene or any other scene.
    std::string scene;
    std::size_t maxObjects = 4000;
    std::vector<MonkeyRange> ranges;
    // Restarts now and then find a watched number at an edge of its range,
    // as a hand-edited save file would leave it.
    bool storeEdges = false;
    // Faults whose message holds one of these are counted, not failures
    // (known ones, while their mend is on its way).
    std::vector<std::string> toleratedFaults;
    // Script lines every run begins with, before its boot (device, ads, prefs).
    std::vector<std::string> prelude;
    // At most this many events replayed while shrinking a failure.
    long long shrinkBudget = 2000000;
};

struct MonkeyFigures {
    long long events = 0;  // events run
    long long boots = 0;
    long long faults = 0;
    // By kind: the message with its quoted names left out.
    std::map<std::string, long long> faultsByKind;
    std::size_t maxObjects = 0;
    std::map<std::string, long long> eventsPerScene;
    // The lowest and highest value seen of each watched key.
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> seen;
};

struct MonkeyResult {
    MonkeyFigures figures;
    std::string violation;            // empty when every check held
    std::vector<std::string> script;  // the shortest script found that shows it
    long long failingEvents = 0;      // events in the run up to the violation
    long long shrunkEvents = 0;       // events left in the script
};

// Called now and then with the events done so far and the figures.
using MonkeyProgress = std::function<void(long long done, const MonkeyFigures& figures)>;

MonkeyResult runMonkey(const AssetLibrary& assets, const ComponentRegistry& registry, const MonkeySettings& settings,
                       const MonkeyProgress& progress = {});

// The failing script as a file's text, with a header saying what it shows.
std::string monkeyScriptText(const MonkeySettings& settings, const MonkeyResult& result);

// Progress for a person: a bar redrawn in place on a terminal, a plain line
// every tenth of the run otherwise.
MonkeyProgress progressPrinter(std::ostream& out, bool terminal, long long total);

}  // namespace engine

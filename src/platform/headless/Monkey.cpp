/*
 * Plays the game with random input until a check fails or the events run out, then cuts the
 * failing input down to a short script. EventMaker draws each event from the state of the running
 * game, and WatchedRun feeds it to a sim session and checks faults, object count, stored values
 * and the save file. On a violation, Shrinker replays ever smaller event lists in fresh runs,
 * keeping those that fail in the same way. Events are plain script lines throughout, so what was
 * played can be replayed as text. The first event holds the prelude and the boot, and has to stay
 * first.
 */
#include "platform/headless/Monkey.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/FilePreferences.h"
#include "platform/Random.h"
#include "platform/headless/SimRunner.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

// One event: the script lines it is made of, run together and dropped together.
using Event = std::vector<std::string>;

// What went wrong, and what a shrunk script must still show: the same kind
// of failure (a fault with the same message, the same key out of range...).
struct Violation {
    std::string kind;
    // For the report only. It may hold figures that differ between replays, such as an object
    // count, so shrinking compares kind instead.
    std::string text;
};

// Puts a name in quotes for a script line, with a backslash before quotes and backslashes: a"b
// becomes "a\"b".
std::string quotedWord(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// "densha_tap on \"ride_sl_0\": ..." → "densha_tap on \"…\": ...".
std::string withoutNames(const std::string& message) {
    // Serves as the key for counting faults, so that the same fault on different objects adds to
    // one count. Each opening quote writes the ellipsis and the text up to the closing quote is
    // dropped.
    std::string out;
    bool inside = false;
    for (char c : message) {
        if (c == '"') {
            out += inside ? "\"" : "\"…";
            inside = !inside;
        } else if (!inside) {
            out += c;
        }
    }
    return out;
}

bool sameEntries(const std::vector<PreferenceEntry>& a, const std::vector<PreferenceEntry>& b) {
    // Passing both ends makes lists of different length unequal. Order counts as well: the same
    // entries in another order do not match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const PreferenceEntry& x, const PreferenceEntry& y) { return x.key == y.key && x.value == y.value; });
}

// A folder of our own for the save file the store is read back through.
class ScratchFolder {
public:
    ScratchFolder() {
        // In memory when the system has a place for it: the store is written often.
        std::error_code noShm;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", noShm) ? std::filesystem::path("/dev/shm")
                                                              : std::filesystem::temp_directory_path();
        std::string pattern = (base / "trainride-monkey-XXXXXX").string();
        // mkdtemp writes the unique ending into pattern itself, so path_ can be set only after it.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder in " + pattern);
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes the entries through the save file and reads them back; the reason
// when they do not come back as they went in.
std::optional<std::string> readBackProblem(const std::vector<PreferenceEntry>& entries, const ScratchFolder& folder) {
    std::error_code ignored;
    // Clears what the previous check left, so the reader cannot pick up an older save.
    for (const auto& leftover : std::filesystem::directory_iterator(folder.path(), ignored))
        std::filesystem::remove(leftover.path(), ignored);
    const std::filesystem::path file = folder.path() / "prefs.json";
    std::string notes;
    auto note = [&notes](std::string_view line) { notes += (notes.empty() ? "" : "; ") + std::string(line); };
    {
        // The writer lives in its own block: it has saved and is gone before the reader opens the
        // file.
        FilePreferences writer(file, note);
        for (const auto& e : entries) {
            if (auto* i = std::get_if<std::int32_t>(&e.value)) writer.setInt(e.key, *i);
            else writer.setText(e.key, std::get<std::string>(e.value));
        }
        writer.save();
    }
    FilePreferences reader(file, note);
    if (sameEntries(reader.entries(), entries)) return std::nullopt;
    // Writer and reader both add to notes, so the reason can come from either side.
    return "the store does not read back from its save file" + (notes.empty() ? std::string() : " (" + notes + ")");
}

// One run of the game under watch: a sim session and the checks.
class WatchedRun {
public:
    // figures may be null: replays made while shrinking pass null so they do not add to the counts
    // of the real run.
    WatchedRun(const AssetLibrary& assets, const ComponentRegistry& registry, const MonkeySettings& settings,
               const ScratchFolder& scratch, MonkeyFigures* figures)
        : settings_(settings), scratch_(scratch), figures_(figures), session_(assets, registry, trace_, errors_) {}

    // Runs one event's lines and checks the game after them.
    std::optional<Violation> step(const Event& event) {
        // Checks go from the most direct sign to the least: an exception, a fault line, a stopped
        // script, then the state of the game. The first one found is returned, and callers stop
        // stepping this run after it.
        std::string lines;
        for (const auto& line : event) lines += line + '\n';
        int status = 0;
        try {
            status = session_.run(lines);
        } catch (const std::exception& e) {
            return Violation{"exception " + std::string(e.what()), std::string("the runner threw: ") + e.what()};
        }
        // Both streams are emptied after each event. Otherwise the trace would grow for the whole
        // run, and an old fault would be found again at the next step.
        trace_.str({});
        std::string errors = errors_.str();
        errors_.str({});
        if (auto fault = faultIn(errors)) return fault;
        if (status != 0) return Violation{"stopped", "the script stopped: " + firstLine(errors)};
        return check();
    }

    Engine* engine() const { return session_.engine(); }

private:
    static std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

    // Reads to the last line even after a violation is found, so that the figures count each
    // fault. Tolerated faults are counted too, but do not become a violation.
    std::optional<Violation> faultIn(const std::string& errors) {
        std::istringstream lines(errors);
        std::string line;
        std::optional<Violation> found;
        while (std::getline(lines, line)) {
            if (line.rfind("fault: ", 0) != 0) continue;
            // 7 is the length of "fault: ".
            std::string message = line.substr(7);
            if (figures_) {
                ++figures_->faults;
                ++figures_->faultsByKind[withoutNames(message)];
            }
            // A tolerated entry matches anywhere in the message, so a short one excuses many
            // faults.
            bool tolerated = std::any_of(settings_.toleratedFaults.begin(), settings_.toleratedFaults.end(),
                                         [&](const std::string& part) { return message.find(part) != std::string::npos; });
            if (!tolerated && !found) found = Violation{"fault " + message, "fault: " + message};
        }
        return found;
    }

    std::optional<Violation> check() {
        // With no game running the object count is skipped, but the store is still checked.
        if (const Engine* e = engine()) {
            std::size_t count = e->scene().objects().size();
            if (figures_) figures_->maxObjects = std::max(figures_->maxObjects, count);
            if (count > settings_.maxObjects)
                return Violation{"objects", std::to_string(count) + " objects in " + e->scene().name() +
                                                 ", more than " + std::to_string(settings_.maxObjects)};
        }
        std::vector<PreferenceEntry> entries = session_.store().entries();
        for (const MonkeyRange& range : settings_.ranges) {
            for (const auto& entry : entries) {
                const auto* value = std::get_if<std::int32_t>(&entry.value);
                // A key that is not stored, or that holds text, breaks no range.
                if (entry.key != range.key || !value) continue;
                if (figures_) {
                    // The first value starts the pair as both lowest and highest, and later ones
                    // widen it: 5, then 2, then 9 gives 2 and 9. This comes before the range
                    // check, so a value out of range shows in the figures too.
                    auto [at, fresh] = figures_->seen.try_emplace(range.key, *value, *value);
                    if (!fresh) at->second = {std::min<std::int64_t>(at->second.first, *value),
                                              std::max<std::int64_t>(at->second.second, *value)};
                }
                // Both ends belong to the range.
                if (*value < range.low || *value > range.high)
                    return Violation{"range " + range.key, range.key + " is " + std::to_string(*value) + ", outside " +
                                                               std::to_string(range.low) + ".." + std::to_string(range.high)};
            }
        }
        // Saves are rare next to steps: read back only what changed.
        if (!readBackOnce_ || !sameEntries(entries, readBack_)) {
            if (auto problem = readBackProblem(entries, scratch_)) return Violation{"store", *problem};
            readBack_ = std::move(entries);
            readBackOnce_ = true;
        }
        return std::nullopt;
    }

    const MonkeySettings& settings_;
    const ScratchFolder& scratch_;
    MonkeyFigures* figures_;
    std::ostringstream trace_;
    std::ostringstream errors_;
    // Declared after trace_ and errors_, because it is constructed with them and they must exist
    // by then.
    SimSession session_;
    std::vector<PreferenceEntry> readBack_;
    bool readBackOnce_ = false;
};

// Makes the events from the monkey's own seeded draws.
class EventMaker {
public:
    // The draws depend on the seed alone, but their use also depends on the game's state. Adding,
    // removing or reordering a draw changes the events that a given seed leads to.
    EventMaker(const AssetLibrary& assets, const MonkeySettings& settings) : settings_(settings), draws_(settings.seed) {
        for (const auto& [name, scene] : assets.scenes()) scenes_.push_back(name);
    }

    std::string firstBoot() const { return settings_.scene.empty() ? "boot" : "boot " + quotedWord(settings_.scene); }

    // roll is 0 to 999, since the upper bound of range is exclusive. So 200 in 1000 are clicks,
    // 250 aim at a control, 335 run frames, and 7 restart the game. A press, a move and a release
    // also come singly, which yields drags and unfinished touches.
    Event next(const Engine* game) {
        if (!game) return {firstBoot()};
        const int roll = draws_.range(0, 1000);
        if (roll < 200) return {"pointer down " + point(*game), "pointer up"};
        if (roll < 270) return {"pointer down " + point(*game)};
        if (roll < 340) return {"pointer move " + point(*game)};
        if (roll < 400) return {"pointer up"};
        // With no live control to tap, this falls through to running frames.
        if (roll < 650) {
            if (auto tap = controlTap(*game)) return *tap;
        }
        if (roll < 985) return {frames()};
        if (roll < 990) return {ads()};
        if (roll < 993) return {draws_.range(0, 2) ? "device online=1" : "device online=0"};
        // The order matters: the game is stopped first, then the store is edited, and the boot
        // starts a game on those values. The boot must be the last line, since shrinking
        // recognises a restart by it.
        Event restart = {roll < 997 ? "kill" : "quit"};
        if (settings_.storeEdges)
            for (const MonkeyRange& range : settings_.ranges)
                if (draws_.range(0, 4) == 0) restart.push_back(edgeOf(range));
        restart.push_back(restartBoot());
        return restart;
    }

private:
    static std::string number(double value) {
        char text[32];
        // Four significant digits: 0.0123456 is written as 0.01235. The session is given this same
        // text, so a replay uses the same step.
        std::snprintf(text, sizeof text, "%.4g", value);
        return text;
    }

    // Anywhere on the screen, and now and then a little past its edges.
    std::string point(const Engine& game) {
        const ScreenSize s = game.screen();
        return std::to_string(draws_.range(-20, s.width + 21)) + " " + std::to_string(draws_.range(-20, s.height + 21));
    }

    std::string frames() {
        static const char* const kSteps[] = {"0.01667", "0.01667", "0.01667", "0.03333", "0.1", "0.001", "0.25"};
        // Three times in a hundred a long stretch runs: 100 to 600 frames of 0.1, which is 10 to
        // 60 seconds of game time.
        if (draws_.range(0, 100) < 3) return "frame " + std::to_string(draws_.range(100, 601)) + " dt=0.1";
        const int pick = draws_.range(0, 8);
        // pick is 0 to 7: the first seven choose from the table, and 7 draws a step of its own.
        // 0.01667 stands there three times and so comes up in three of eight draws.
        const std::string dt = pick < 7 ? kSteps[pick] : number(draws_.range(0.0005f, 0.1f));
        return "frame " + std::to_string(draws_.range(1, 21)) + " dt=" + dt;
    }

    std::string ads() {
        // Drawn one by one: the operands of a + may be evaluated in any order.
        auto flag = [this] { return draws_.range(0, 4) ? '1' : '0'; };
        // Each flag is 1 three times in four.
        std::string line = "ads fill=";
        line += flag();
        line += " reward=";
        line += flag();
        line += " show=";
        line += flag();
        return line;
    }

    // A value at (or just inside) the low or the high end, within what the store holds.
    std::string edgeOf(const MonkeyRange& range) {
        // step is 0, 1 or 2, so a high end of 100 gives 100, 99 or 98. It is 64 bits wide so that
        // ends near the 32-bit limits do not overflow before the clamp.
        const std::int64_t step = draws_.range(0, 3);
        const std::int64_t value = draws_.range(0, 2) ? range.high - step : range.low + step;
        const std::int64_t stored = std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX);
        return "prefs int " + quotedWord(range.key) + " " + std::to_string(stored);
    }

    std::string restartBoot() {
        // A scene fixed in the settings is used for each boot. Otherwise about half of the
        // restarts boot plainly and the rest start in a scene picked at random.
        if (!settings_.scene.empty() || scenes_.empty() || draws_.range(0, 2) == 0) return firstBoot();
        return "boot " + quotedWord(scenes_[std::size_t(draws_.range(0, int(scenes_.size())))]);
    }

    // A tap (or a press and release) on one of the scene's live controls,
    // named so that a replay finds the same object.
    std::optional<Event> controlTap(const Engine& game) {
        std::vector<const GameObject*> live;
        for (const auto& o : game.scene().objects())
            if (!o->destroyPending() && o->activeInHierarchy() && !o->name().empty() && o->getComponent<Button>())
                live.push_back(o.get());
        if (live.empty()) return std::nullopt;
        const GameObject& chosen = *live[std::size_t(draws_.range(0, int(live.size())))];
        // Counts objects of the same name up to the chosen one, including those that are not live,
        // as the position is among all objects of the scene. The third "seat" becomes
        // name="seat"#3; the first gets no number.
        int nth = 0;
        for (const auto& o : game.scene().objects()) {
            if (o->name() == chosen.name()) ++nth;
            if (o.get() == &chosen) break;
        }
        const std::string selector = "name=" + quotedWord(chosen.name()) + (nth > 1 ? "#" + std::to_string(nth) : "");
        // Not null, because live holds only objects with a Button.
        const Button& button = *chosen.getComponent<Button>();
        // A control with a click action, or with no action at all, is tapped. One that reacts only
        // to down or up is pressed, and in three of ten cases left held.
        if (!button.onClick.empty() || (button.onDown.empty() && button.onUp.empty())) return Event{"try tap " + selector};
        if (draws_.range(0, 10) < 3) return Event{"try press " + selector};
        return Event{"try press " + selector, "try release " + selector};
    }

    const MonkeySettings& settings_;
    Random draws_;
    std::vector<std::string> scenes_;
};

std::vector<std::string> preludeLines(const MonkeySettings& settings) {
    std::vector<std::string> lines = {"device seed=" + std::to_string(settings.seed)};
    lines.insert(lines.end(), settings.prelude.begin(), settings.prelude.end());
    return lines;
}

// Replays and shrinks failing runs.
class Shrinker {
public:
    Shrinker(const AssetLibrary& assets, const ComponentRegistry& registry, const MonkeySettings& settings,
             const ScratchFolder& scratch, Violation wanted)
        : assets_(assets), registry_(registry), settings_(settings), scratch_(scratch), wanted_(std::move(wanted)),
          budget_(settings.shrinkBudget) {}

    // Drops events while the failure stays: first whole events, then single lines.
    std::vector<Event> shrink(std::vector<Event> events) {
        // Whole events go first because that removes much with few replays. The second pass can
        // then split a click and keep only its press.
        events = dropWhileFailing(std::move(events));
        std::vector<Event> lines;
        for (auto& event : events) {
            // A restart (a kill, the store as found, a boot) stays whole: apart, the
            // rest of the script would run on no game.
            if (event.size() > 1 && event.back().rfind("boot", 0) == 0) lines.push_back(event);
            else
                for (auto& line : event) lines.push_back({line});
        }
        return dropWhileFailing(std::move(lines));
    }

private:
    // The events up to the failure when they still fail the same way.
    std::optional<std::size_t> failsAfter(const std::vector<Event>& events) {
        // Each candidate starts from a fresh session, so nothing carries over from the one before.
        WatchedRun run(assets_, registry_, settings_, scratch_, nullptr);
        for (std::size_t i = 0; i < events.size(); ++i) {
            // The budget counts replayed events, not candidates. It is not tested inside a replay,
            // so the last one may take it below zero.
            --budget_;
            if (auto v = run.step(events[i])) {
                // Another kind of failure rejects the candidate, or shrinking could drift to a
                // different problem. The count returned includes the failing event, so the caller
                // can cut off the rest.
                if (v->kind == wanted_.kind) return i + 1;
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // Delta debugging over the complements: drop one of n parts at a time,
    // finer and finer, while the failure stays and the budget lasts. The
    // first event (the boot) stays.
    std::vector<Event> dropWhileFailing(std::vector<Event> events) {
        std::size_t parts = 2;
        // The loop ends at two entries: the boot and one event.
        while (events.size() > 2 && budget_ > 0) {
            const std::size_t body = events.size() - 1;
            parts = std::min(parts, body);
            // Rounded up so that the parts cover the whole body. Nine events give body 8: two
            // parts of 4, then four of 2, then eight of 1 while nothing can be dropped.
            const std::size_t chunk = (body + parts - 1) / parts;
            bool dropped = false;
            for (std::size_t start = 1; start < events.size() && budget_ > 0; start += chunk) {
                std::vector<Event> candidate(events.begin(), events.begin() + long(start));
                // The last chunk may reach past the end; min keeps the iterator within the list.
                candidate.insert(candidate.end(), events.begin() + long(std::min(events.size(), start + chunk)),
                                 events.end());
                if (auto end = failsAfter(candidate)) {
                    // Events after the failure are dropped as well, as they were not needed for
                    // it.
                    candidate.resize(*end);
                    events = std::move(candidate);
                    // One part is gone, so one fewer keeps the chunks at about the same size. The
                    // search then starts again from the front of the shorter list.
                    parts = std::max<std::size_t>(parts - 1, 2);
                    dropped = true;
                    break;
                }
            }
            if (!dropped) {
                // Parts of one event each have been tried without success, so a finer split is not
                // possible.
                if (parts >= body) break;
                parts = std::min(body, parts * 2);
            }
        }
        return events;
    }

    const AssetLibrary& assets_;
    const ComponentRegistry& registry_;
    const MonkeySettings& settings_;
    const ScratchFolder& scratch_;
    Violation wanted_;
    long long budget_;
};

}  // namespace

MonkeyResult runMonkey(const AssetLibrary& assets, const ComponentRegistry& registry, const MonkeySettings& settings,
                       const MonkeyProgress& progress) {
    MonkeyResult result;
    // Must come before run and shrinker, which keep references to it.
    ScratchFolder scratch;
    EventMaker maker(assets, settings);
    WatchedRun run(assets, registry, settings, scratch, &result.figures);
    // The prelude and the first boot are one event: a script without them shows nothing.
    std::vector<Event> events = {preludeLines(settings)};
    events.front().push_back(maker.firstBoot());
    // If the boot itself fails, the loop below does not run and failingEvents is 0.
    std::optional<Violation> violation = run.step(events.front());
    result.figures.boots = 1;
    // Gives about a thousand progress calls: 500000 events report every 500. Below 1000 events the
    // division yields 0, which max raises to 1, since it is used as a divisor.
    const long long every = std::max(1LL, settings.events / 1000);
    for (long long i = 0; i < settings.events && !violation; ++i) {
        events.push_back(maker.next(run.engine()));
        violation = run.step(events.back());
        MonkeyFigures& f = result.figures;
        ++f.events;
        for (const auto& line : events.back())
            if (line.rfind("boot", 0) == 0) ++f.boots;
        // Counted for the scene the game is in after the event, which a restart may have changed.
        if (const Engine* game = run.engine()) ++f.eventsPerScene[game->scene().name()];
        if (progress && (f.events % every == 0 || f.events == settings.events)) progress(f.events, f);
    }
    if (!violation) return result;
    result.violation = violation->text;
    // The first boot is not counted. This has to be read before events is moved into the shrinker.
    result.failingEvents = long(events.size()) - 1;
    Shrinker shrinker(assets, registry, settings, scratch, *violation);
    std::vector<Event> shrunk = shrinker.shrink(std::move(events));
    // Entries are now single lines, apart from restarts, so a click that is kept whole counts as
    // two.
    result.shrunkEvents = long(shrunk.size()) - 1;
    for (const auto& event : shrunk) result.script.insert(result.script.end(), event.begin(), event.end());
    return result;
}

// Puts the finding in comment lines above the script, so the file can be replayed as it is. Meant
// for a result that holds a violation.
std::string monkeyScriptText(const MonkeySettings& settings, const MonkeyResult& result) {
    std::ostringstream text;
    text << "# Found by the monkey (seed " << settings.seed << ", event " << result.failingEvents << "): "
         << result.violation << "\n# Shrunk from " << result.failingEvents << " events to " << result.shrunkEvents
         << ". Replay: trainride sim FILE\n";
    for (const auto& line : result.script) text << line << '\n';
    // What the checks read, for the reader of the replay's trace.
    text << "dump prefs\n";
    return text.str();
}

MonkeyProgress progressPrinter(std::ostream& out, bool terminal, long long total) {
    // Shared so that copies of the callback remember the same tenth. -1 makes the first call
    // print. The stream is captured by reference and must outlive the callback.
    auto lastTenth = std::make_shared<long long>(-1);
    return [&out, terminal, total, lastTenth](long long done, const MonkeyFigures& f) {
        // A total of zero counts as finished, which avoids dividing by it.
        const long long percent = total > 0 ? done * 100 / total : 100;
        if (terminal) {
            constexpr int kWidth = 30;
            // 50 percent fills 15 of the 30 places. done must not exceed total, or the number of
            // blanks would turn negative.
            const int filled = int(percent * kWidth / 100);
            out << "\r[" << std::string(std::size_t(filled), '#') << std::string(std::size_t(kWidth - filled), ' ')
                << "] " << percent << "% " << done << "/" << total << " events, " << f.boots << " boots, max "
                << f.maxObjects << " objects" << (done >= total ? "\n" : "") << std::flush;
            return;
        }
        // Away from a terminal one line is printed per new tenth: 30 to 39 percent are all 3, so
        // only the first call among them prints.
        const long long tenth = percent / 10;
        if (tenth == *lastTenth) return;
        *lastTenth = tenth;
        out << "monkey: " << done << "/" << total << " events (" << percent << "%), " << f.boots << " boots, max "
            << f.maxObjects << " objects\n"
            << std::flush;
    };
}

}  // namespace engine

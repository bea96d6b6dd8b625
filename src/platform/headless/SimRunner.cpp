/*
 * Plays a parsed script against the game, one command at a time and in order. A session parses all
 * its lines first and then hands them to the runner, which passes each command to the method that
 * acts on the engine, the scripted device, the store or the ads. The runner outlives the game runs
 * it starts, so total time, step length, device, ads settings and saved values carry over from one
 * boot to the next. A command that cannot be carried out throws CommandFailed, which ends the
 * script unless a try wraps it.
 */
#include "platform/headless/SimRunner.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/FieldBinding.h"
#include "platform/FilePreferences.h"
#include "platform/MemoryPreferences.h"
#include "platform/Numbers.h"
#include "platform/SimulatedAds.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/headless/ScriptedDevice.h"
#include "platform/headless/SimScript.h"
#include "platform/headless/TraceWriter.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <stdexcept>

namespace engine {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

// A command that did not hold; the runner stops (unless inside try).
struct CommandFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Links are recorded in the trace, never opened.
class RecordedLinks final : public LinkOpener {
public:
    bool open(std::string_view) override { return true; }
};

// The store as a restarted game finds it: what was saved survives a restart,
// writes since the last save do not.
class RestartableStore final : public Preferences {
public:
    std::int32_t getInt(std::string_view k, std::int32_t d) const override { return working().getInt(k, d); }
    void setInt(std::string_view k, std::int32_t v) override { working().setInt(k, v); }
    std::string getText(std::string_view k, std::string_view d) const override { return working().getText(k, d); }
    void setText(std::string_view k, std::string_view v) override { working().setText(k, v); }
    void save() override {
        working().save();
        // With a file, the file is the saved copy. In memory a snapshot stands in for it: set a
        // key to 5, save, set it to 7, restart, and the game reads 5 again.
        if (!file_) saved_ = working().entries();
    }
    std::vector<PreferenceEntry> entries() const override { return working().entries(); }

    // From here on the values in memory are no longer read, so this belongs before the values a
    // script leaves. The path is kept because a restart opens the file anew.
    void useFile(const std::string& path, LogSink log) {
        file_ = std::make_unique<FilePreferences>(path, std::move(log));
        path_ = path;
    }
    // A value left by an earlier run: written and kept.
    void leave(std::string_view key, const PreferenceValue& value) {
        if (auto* i = std::get_if<std::int32_t>(&value)) working().setInt(key, *i);
        else working().setText(key, std::get<std::string>(value));
        // Saving keeps the whole store, so writes the game has not saved yet are kept along with
        // this value.
        save();
    }
    void restart(LogSink log) {
        if (file_) {
            file_.reset();
            file_ = std::make_unique<FilePreferences>(path_, std::move(log));
            return;
        }
        // Emptied first: a key written since the last save has no entry in saved_ to overwrite it
        // and would otherwise live on.
        memory_ = MemoryPreferences();
        for (const auto& e : saved_) {
            if (auto* i = std::get_if<std::int32_t>(&e.value)) memory_.setInt(e.key, *i);
            else memory_.setText(e.key, std::get<std::string>(e.value));
        }
    }

private:
    // Chosen anew at each call, so references to this object stay good when a restart replaces
    // what is inside. The const getters use it too, hence the mutable memory_.
    Preferences& working() const {
        return file_ ? static_cast<Preferences&>(*file_) : static_cast<Preferences&>(memory_);
    }
    mutable MemoryPreferences memory_;
    std::vector<PreferenceEntry> saved_;
    std::unique_ptr<FilePreferences> file_;
    std::string path_;
};

// One run of the game inside the runner (from boot to quit, kill or the next boot).
struct Run {
    // Members are destroyed from the last to the first: the engine goes before the ads and the
    // queue it was given, and the ads before the queue they were given.
    MainThreadQueue mainThread;
    std::unique_ptr<SimulatedAds> ads;
    std::unique_ptr<Engine> engine;
};

class Runner {
public:
    // Both lambdas read members that are built after trace_ and device_, so they are for use once
    // the runner is whole. The device's constructor just stores its one.
    Runner(const AssetLibrary& assets, const ComponentRegistry& registry, std::ostream& out, std::ostream& errors)
        : assets_(assets),
          registry_(registry),
          errors_(errors),
          trace_(out, errors, [this] { return when(); }),
          device_([this] { return totalTime_; }) {}

    int run(const SimScript& script) {
        for (const SimCommand& c : script.commands) {
            try {
                execute(c);
            } catch (const CommandFailed& failure) {
                fail(c.line, failure.what());
                return 1;
            }
        }
        return 0;
    }

    // The game of the current run, or null when none is running.
    Engine* liveEngine() const { return run_ && run_->engine && run_->engine->booted() ? run_->engine.get() : nullptr; }
    const Preferences& store() const { return store_; }

    void fail(int line, const std::string& message) {
        errors_ << "line " << line << ": " << message << '\n';
        trace_.write("error", {{"line", line}, {"message", message}});
    }

private:
    // Frame and time for a trace line. Between runs, and while an engine is still being
    // constructed, there is none to ask, so the line gets an empty When.
    TraceWriter::When when() const {
        if (!run_ || !run_->engine) return {};
        return {run_->engine->frameCount(), run_->engine->time()};
    }

    // Commands that need the game go through here, so using one before boot, after quit or kill,
    // or after a boot that failed becomes a reported failure rather than a null access.
    Engine& engine() {
        if (!run_ || !run_->engine || !run_->engine->booted()) throw CommandFailed("boot the game first");
        return *run_->engine;
    }

    void execute(const SimCommand& c) {
        const auto& w = c.words;
        if (c.verb == "device") device(w);
        else if (c.verb == "prefs") prefs(c);
        else if (c.verb == "boot") boot(w.empty() ? std::string() : unquote(w[0]));
        else if (c.verb == "frame") frame(w);
        else if (c.verb == "wait") wait(number(w[0]));
        else if (c.verb == "tap" || c.verb == "press" || c.verb == "release") control(c.verb, w[0]);
        else if (c.verb == "pointer") pointer(w);
        else if (c.verb == "ads") ads(w);
        else if (c.verb == "place") place(w);
        else if (c.verb == "set") set(w[0], textAfterWords(c.rest, 1));
        else if (c.verb == "dump") dump(w[0]);
        else if (c.verb == "expect") expect(c);
        else if (c.verb == "quit") end(true);
        else if (c.verb == "kill") end(false);
        else if (c.verb == "try") {
            // The failure is written out but goes no further, so the script carries on with the
            // next line. What the command changed before it failed stays changed.
            try {
                execute(c.inner.front());
            } catch (const CommandFailed& failure) {
                fail(c.line, failure.what());
            }
        }
    }

    // The script was checked before it ran, so these always find a number.
    static double number(const std::string& text) {
        if (auto n = parseDouble(text)) return *n;
        throw CommandFailed("\"" + text + "\" is not a number");
    }
    static float coordinate(const std::string& text) {
        if (auto n = parseFloat(text)) return *n;
        throw CommandFailed("\"" + text + "\" is not a number");
    }

    // --- device and store ---

    void device(const std::vector<std::string>& words) {
        // Words apply from left to right, and for the clock that matters. With the offset at zero,
        // setting now to 10:00 and then tz to nine hours ahead keeps the instant and shows 19:00;
        // tz first and then now shows 10:00 in the new zone.
        for (const auto& word : words) {
            std::size_t eq = word.find('=');
            std::string key = word.substr(0, eq), value = unquote(word.substr(eq + 1));
            if (key == "platform") {
                device_.setPlatform(value == "android" ? PlatformKind::Android
                                    : value == "ios"   ? PlatformKind::IOS
                                    : value == "editor" ? PlatformKind::Editor
                                                        : PlatformKind::Other);
            } else if (key == "language") {
                device_.setLanguage(value);
            } else if (key == "online") {
                device_.setOnline(value == "1");
            } else if (key == "heading") {
                device_.setHeading(number(value));
            } else if (key == "now") {
                device_.setLocalTime(*parseCivil(value));
            } else if (key == "tz") {
                device_.setUtcOffset(*parseUtcOffset(value));
            } else if (key == "screen") {
                std::size_t x = value.find('x');
                // 1080x1920 becomes {1080, 1920}. The size is kept for later boots, and an engine
                // already there gets it at once; the seed below works the same way.
                settings_.screen = {std::stoi(value.substr(0, x)), std::stoi(value.substr(x + 1))};
                if (run_ && run_->engine) run_->engine->setScreen(settings_.screen);
            } else if (key == "seed") {
                settings_.seed = std::stoull(value);
                if (run_ && run_->engine) run_->engine->random().reseed(settings_.seed);
            }
        }
    }

    void prefs(const SimCommand& c) {
        const auto& w = c.words;
        if (w[0] == "file") {
            if (run_) throw CommandFailed("prefs file must come before boot");
            store_.useFile(unquote(w[1]), [this](std::string_view line) { trace_.onLog(line); });
            return;
        }
        std::string key = unquote(w[1]);
        if (w[0] == "int") {
            store_.leave(key, std::int32_t(std::stol(w[2])));
            return;
        }
        // Taken from the raw rest of the line, so spaces inside an unquoted text survive. A text
        // that begins with a quote must be a single quoted word: "a b" is stored without its
        // quotes, "a b" c is refused.
        std::string value = textAfterWords(c.rest, 2);
        if (!value.empty() && value.front() == '"') {
            std::string error;
            auto words = splitWords(value, error);
            if (!words || words->size() != 1) throw CommandFailed("a quoted text must be the whole rest of the line");
            value = unquote((*words)[0]);
        }
        store_.leave(key, value);
    }

    // --- running ---

    void boot(const std::string& scene) {
        if (run_) {
            // A new launch: nothing survives but what was saved.
            run_.reset();
            store_.restart([this](std::string_view line) { trace_.onLog(line); });
        }
        // Cleared after the old run is gone and before the new one starts, so expect log sees the
        // lines of this boot itself too, but none from earlier runs.
        trace_.clearLog();
        run_ = std::make_unique<Run>();
        run_->ads = std::make_unique<SimulatedAds>(run_->mainThread, trace_);
        run_->ads->settings() = adSettings_;
        EngineServices services{device_, device_, store_, audio_, links_, *run_->ads, run_->mainThread, trace_};
        run_->engine = std::make_unique<Engine>(assets_, registry_, services, settings_);
        try {
            run_->engine->boot(scene);
        } catch (const std::runtime_error& e) {
            // The engine that did not start is dropped but run_ stays, so commands find no game
            // and the next boot still restarts the store.
            run_->engine.reset();
            throw CommandFailed(e.what());
        }
    }

    void end(bool saving) {
        Engine& e = engine();
        if (saving) e.preferences().save();
        // The engine goes first, so nothing of the old run can write to the store once it has been
        // restarted.
        run_->engine.reset();
        run_.reset();
        store_.restart([this](std::string_view line) { trace_.onLog(line); });
    }

    void stepFrames(long long count) {
        Engine& e = engine();
        for (long long i = 0; i < count && run_ && run_->engine; ++i) {
            // Time advances before the step, so the game reads a device clock that already
            // includes the current frame. totalTime_ is not reset at a boot, so the clock does not
            // jump back at a restart.
            totalTime_ += dt_;
            e.step(dt_);
        }
    }

    void frame(const std::vector<std::string>& words) {
        long long count = 1;
        for (const auto& word : words) {
            // The step length stays in force for later frame and wait commands, and across boots.
            // frame dt=0.05 10 runs ten steps, half a second of game time; with no count there is
            // one step.
            if (word.rfind("dt=", 0) == 0) dt_ = number(word.substr(3));
            else count = std::stoll(word);
        }
        stepFrames(count);
    }

    void wait(double seconds) {
        auto steps = waitSteps(seconds, dt_);
        if (!steps) throw CommandFailed("too many frame steps");
        stepFrames(*steps);
    }

    void ads(const std::vector<std::string>& words) {
        for (const auto& word : words) {
            std::size_t eq = word.find('=');
            std::string key = word.substr(0, eq);
            bool on = word.substr(eq + 1) == "1";
            if (key == "fill") adSettings_.fill = on;
            else if (key == "reward") adSettings_.reward = on;
            else if (key == "show") adSettings_.show = on;
        }
        // adSettings_ keeps the values for boots to come, and a run in progress gets them right
        // away. Keys not named keep what they had.
        if (run_ && run_->ads) run_->ads->settings() = adSettings_;
    }

    // --- finding objects ---

    static bool showsText(const GameObject& object, const std::string& text) {
        // The text may sit on a child, so the search goes down the whole tree below the object,
        // into inactive children as well. A Text component must match in full.
        if (const Text* t = object.getComponent<Text>(); t && t->text == text) return true;
        if (const Sprite* s = object.getComponent<Sprite>(); s && s->picture) {
            if (s->picture->writes(text)) return true;
        }
        for (const GameObject* child : object.children())
            if (showsText(*child, text)) return true;
        return false;
    }

    GameObject& find(const std::string& word) {
        std::string error;
        return find(*parseSelector(word, error), word);
    }

    GameObject& find(const Selector& s, const std::string& word) {
        Scene& scene = engine().scene();
        // Counts matches in the order of the scene's list and returns number s.nth: with nth at 3,
        // two matches are passed over. The && keeps objects that do not match from being counted.
        int seen = 0;
        for (const auto& owned : scene.objects()) {
            GameObject& o = *owned;
            bool matches = false;
            if (s.kind == "name") {
                // A name also finds inactive objects, so a script can look at or place something
                // hidden. The other kinds skip whatever is not active in its hierarchy.
                matches = o.name() == s.value;
            } else if (!o.activeInHierarchy()) {
                continue;
            } else if (s.kind == "tag") {
                matches = o.tag() == s.value;
            } else if (s.kind == "component") {
                matches = o.componentOfType(s.value) != nullptr;
            } else if (s.kind == "handler") {
                const Button* b = o.getComponent<Button>();
                matches = b && b->calls(s.value);
            } else if (s.kind == "text") {
                matches = o.getComponent<Button>() && showsText(o, s.value);
            }
            if (matches && ++seen == s.nth) return o;
        }
        throw CommandFailed("no object matches " + word);
    }

    Component& findComponent(const FieldPath& path, const std::string& word) {
        GameObject& o = find(path.selector, word);
        // The component is looked for on the one object the selector picked; a later match that
        // does have it is not tried.
        Component* c = o.componentOfType(path.component);
        if (!c) throw CommandFailed("\"" + o.name() + "\" has no component " + path.component);
        return *c;
    }

    // --- acting ---

    void control(const std::string& verb, const std::string& word) {
        GameObject& o = find(word);
        Engine& e = engine();
        bool handled = verb == "tap" ? e.tap(o) : verb == "press" ? e.press(o) : e.release(o);
        if (!handled) throw CommandFailed("\"" + o.name() + "\" has no control that answers " + verb);
    }

    void pointer(const std::vector<std::string>& words) {
        Engine& e = engine();
        if (words[0] == "up") e.pointerUp();
        else if (words[0] == "down") e.pointerDown(coordinate(words[1]), coordinate(words[2]));
        else e.pointerMove(coordinate(words[1]), coordinate(words[2]));
    }

    void place(const std::vector<std::string>& words) {
        GameObject& o = find(words[0]);
        Vec3 p = o.position();
        for (std::size_t i = 1; i < words.size(); ++i) {
            // Each word is an axis letter, an equals sign and a number: x=2.5 loses its first two
            // characters and 2.5 is read. Axes not named keep their position.
            float v = coordinate(words[i].substr(2));
            if (words[i][0] == 'x') p.x = v;
            else if (words[i][0] == 'y') p.y = v;
            else p.z = v;
        }
        o.setPosition(p);
    }

    // 12 is read as a number, true as a boolean and [1,2] as an array, while Station is not valid
    // JSON and becomes a text. To get the text 12 the script has to put it in quotes.
    static json parseValue(const std::string& text) {
        try {
            return json::parse(text);
        } catch (const json::exception&) {
            return json(text);  // a bare word is a text
        }
    }

    void set(const std::string& word, const std::string& valueText) {
        std::string error;
        FieldPath path = *parseFieldPath(word, error);
        Component& c = findComponent(path, word);
        // The field is set through the component's own bind, with a reader that holds just this
        // one key. A key left unused means bind asked for no such field. References to other
        // objects stay pending in the reader and are filled in afterwards by name.
        json fields = json::object();
        fields[path.field] = parseValue(valueText);
        std::string problem;
        AssetFieldReader reader(fields, engine().assets(),
                                [&](const std::string& f, const std::string& m) { problem = f + " " + m; });
        c.bind(reader);
        if (!reader.unusedKeys().empty()) throw CommandFailed(path.component + " has no field " + path.field);
        if (!problem.empty()) throw CommandFailed(problem);
        for (const auto& ref : reader.pendingReferences()) {
            GameObject* target = engine().scene().findByName(ref.objectName);
            if (!target) throw CommandFailed("there is no object named \"" + ref.objectName + "\"");
            if (ref.object) *ref.object = ObjectRef(target);
            else if (!ref.component->assignFrom(*target))
                throw CommandFailed("\"" + ref.objectName + "\" has no " + std::string(ref.component->wantedType()));
        }
    }

    static json vec(Vec3 v) { return shownVector(v); }

    void dump(const std::string& word) {
        // Reads the store directly, so it works without a running game as well.
        if (word == "prefs") {
            ojson values = ojson::object();
            for (const auto& e : store_.entries()) {
                if (auto* i = std::get_if<std::int32_t>(&e.value)) values[e.key] = *i;
                else values[e.key] = std::get<std::string>(e.value);
            }
            trace_.write("prefs", {{"values", values}});
            return;
        }
        if (word == "scene") {
            Scene& scene = engine().scene();
            ojson objects = ojson::array();
            for (const auto& o : scene.objects()) {
                if (o->destroyPending()) continue;
                objects.push_back({{"name", o->name()}, {"tag", o->tag()}, {"active", o->activeInHierarchy()},
                                   {"position", vec(o->position())}});
            }
            trace_.write("scene", {{"name", scene.name()}, {"index", scene.buildIndex()}, {"objects", objects}});
            return;
        }
        GameObject& o = find(word);
        const Text* text = o.getComponent<Text>();
        ojson object = {{"name", o.name()},
                        {"tag", o.tag()},
                        {"active", o.activeInHierarchy()},
                        {"position", vec(o.position())},
                        {"scale", vec(o.localScale())},
                        {"parent", o.parent() ? ojson(o.parent()->name()) : ojson(nullptr)},
                        {"text", text ? ojson(text->text) : ojson(nullptr)}};
        if (const std::optional<Rect> rect = screenRectOf(o, engine().screen()))
            object["rect"] = {std::lround(rect->x), std::lround(rect->y), std::lround(rect->w), std::lround(rect->h)};
        ojson components = ojson::array();
        for (const auto& c : o.components())
            components.push_back({{"type", std::string(c->typeName())}, {"fields", dumpFields(*c)}});
        trace_.write("dump", {{"object", object}, {"components", components}});
    }

    // Numbers are compared as doubles, so 3 equals 3.0. The last return among them is ~=, which
    // allows a gap of up to 0.0001: 1.00005 passes for 1, 1.001 does not. Arrays with ~= need
    // equal lengths and go element by element through this same method. For other values ~= means
    // plain equality, and an ordering operator fails with the reason in why.
    static bool compare(const json& actual, const std::string& op, const json& wanted, std::string& why) {
        if (actual.is_number() && wanted.is_number()) {
            double a = actual.get<double>(), b = wanted.get<double>();
            if (op == "==") return a == b;
            if (op == "!=") return a != b;
            if (op == "<") return a < b;
            if (op == "<=") return a <= b;
            if (op == ">") return a > b;
            if (op == ">=") return a >= b;
            return std::fabs(a - b) <= 1e-4;
        }
        if (actual.is_array() && wanted.is_array() && op == "~=") {
            if (actual.size() != wanted.size()) return false;
            for (std::size_t i = 0; i < actual.size(); ++i)
                if (!compare(actual[i], op, wanted[i], why)) return false;
            return true;
        }
        if (op == "==" || op == "~=") return actual == wanted;
        if (op == "!=") return actual != wanted;
        why = "only == and != compare values that are not numbers";
        return false;
    }

    void expect(const SimCommand& c) {
        const auto& w = c.words;
        if (w[0] == "log") {
            std::string text = unquote(w[1]);
            for (const auto& line : trace_.logSinceBoot())
                if (line == text) return;
            throw CommandFailed("no debug log line \"" + text + "\" since boot");
        }
        std::string error;
        FieldPath path = *parseFieldPath(w[0], error);
        Component& component = findComponent(path, w[0]);
        json actual;
        if (!fieldValue(component, path.field, actual))
            throw CommandFailed(path.component + " has no field " + path.field);
        // Everything after the path and the operator is the wanted value, so a bare text may hold
        // spaces.
        json wanted = parseValue(textAfterWords(c.rest, 2));
        std::string why;
        if (!compare(actual, w[1], wanted, why))
            throw CommandFailed("expected " + w[0] + " " + w[1] + " " + wanted.dump() + ", but it is " + actual.dump() +
                                (why.empty() ? "" : " (" + why + ")"));
    }

    const AssetLibrary& assets_;
    const ComponentRegistry& registry_;
    std::ostream& errors_;
    TraceWriter trace_;
    ScriptedDevice device_;
    RestartableStore store_;
    SilentAudio audio_;
    RecordedLinks links_;
    EngineSettings settings_;
    SimulatedAdsSettings adSettings_;
    // Declared after the trace, device, store, audio and links that the engine is given, so it is
    // destroyed before them when the runner goes.
    std::unique_ptr<Run> run_;
    double dt_ = 1.0 / 60;
    double totalTime_ = 0;
};

}  // namespace


struct SimSession::Parts {
    Parts(const AssetLibrary& assets, const ComponentRegistry& registry, std::ostream& out, std::ostream& errors)
        : runner(assets, registry, out, errors) {}
    Runner runner;  // holds itself by address: made in place, never moved
};

SimSession::SimSession(const AssetLibrary& assets, const ComponentRegistry& registry, std::ostream& out,
                       std::ostream& errors)
    : parts_(std::make_unique<Parts>(assets, registry, out, errors)) {}

// Stands here, where Parts is complete, because unique_ptr needs that to delete it.
SimSession::~SimSession() = default;

// The whole text is parsed before its first command runs, so a syntax error on the last line
// leaves the game untouched and returns 2. A command that fails outside try returns 1, and 0 means
// the script reached its end. The runner stays, so another call goes on with the game where this
// one left it.
int SimSession::run(std::string_view lines) {
    SimScript script = parseSimScript(lines);
    if (!script.ok()) {
        parts_->runner.fail(script.errorLine, script.error);
        return 2;
    }
    return parts_->runner.run(script);
}

// The session keeps ownership, and the pointer holds only until the next quit, kill or boot.
Engine* SimSession::engine() const { return parts_->runner.liveEngine(); }

const Preferences& SimSession::store() const { return parts_->runner.store(); }

// One session for one script: the game, the clock and the store in memory go with it at the end.
int runSim(std::string_view scriptText, const AssetLibrary& assets, const ComponentRegistry& registry,
           std::ostream& out, std::ostream& errors) {
    return SimSession(assets, registry, out, errors).run(scriptText);
}

}  // namespace engine

/*
 * Turns the life of a component into log lines that carry its id, so the order of calls among
 * several probes can be read back. The bound fields decide whether frames are logged and what a
 * probe spawns or destroys on the way, while the operations let a test trigger a line by name, at
 * once or after a wait. A second type repeats this behaviour under another type name.
 */
#pragma once
// Components for engine tests. They write what happens to them into the
// debug log, which the test world records, so a test reads one journal.
#include "platform/Component.h"
#include "platform/Scene.h"

#include <string>

namespace testing_support {

class Probe : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Probe";

    std::string id;
    bool logFrames = true;
    engine::TemplateRef spawn;
    int spawnAtFrame = 0;  // 0: never
    std::string destroyTagAtFrame;
    int frame = 0;
    engine::ObjectRef other;

    void bind(engine::Binder& b) override {
        b.field("id", id);
        b.field("logFrames", logFrames);
        b.field("spawn", spawn);
        b.field("spawnAtFrame", spawnAtFrame);
        b.field("destroyTagAtFrame", destroyTagAtFrame);
        b.field("other", other);
        b.operation("Ping", [this] { log("ping " + id); });
        b.operation("Add", [this](int n) { log("add " + std::to_string(n) + " " + id); });
        b.operation("WaitThenLog", [this] { startRoutine(waitThenLog(1.0)); });
    }
    void onCreate() override { log("create " + id); }
    void onStart() override { log("start " + id); }
    void onFrame() override {
        // Counted before the comparisons, so the first frame is number 1 and a spawnAtFrame of 0
        // can't match.
        ++frame;
        if (logFrames) log("frame " + id);
        if (spawnAtFrame == frame) {
            scene().instantiate(spawn);
            log("spawned by " + id);
        }
        // The victim goes on the first frame, whatever spawnAtFrame says; a tag that nothing
        // carries is passed over.
        if (!destroyTagAtFrame.empty() && frame == 1) {
            if (auto* victim = scene().findWithTag(destroyTagAtFrame)) scene().destroy(*victim);
        }
    }
    void onDestroy() override { log("destroy " + id); }

    engine::Routine waitThenLog(double seconds) {
        co_await engine::seconds(seconds);
        log("waited " + id);
    }
};

class EarlyProbe final : public Probe {
public:
    static constexpr std::string_view kTypeName = "EarlyProbe";
};

}  // namespace testing_support

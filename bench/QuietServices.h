#pragma once
// The headless services a benchmark's engine runs on: a scripted device, an
// in-memory store, no sound, links that open nothing and events nobody
// records, so that only the game's own work is measured.
#include "platform/Engine.h"
#include "platform/MemoryPreferences.h"
#include "platform/SimulatedAds.h"
#include "platform/headless/ScriptedDevice.h"

#include <functional>
#include <string_view>
#include <utility>

namespace bench_support {

struct QuietServices {
    // now: the device clock, in seconds.
    explicit QuietServices(std::function<double()> now) : device(std::move(now)) {}
    QuietServices(const QuietServices&) = delete;
    QuietServices& operator=(const QuietServices&) = delete;

    engine::EngineServices services() {
        return engine::EngineServices{device, device, preferences, audio, links, ads, mainThread, events};
    }

    struct NoLinks final : engine::LinkOpener {
        bool open(std::string_view) override { return true; }
    };
    engine::ScriptedDevice device;
    engine::MemoryPreferences preferences;
    engine::SilentAudio audio;
    NoLinks links;
    engine::EngineEvents events;
    engine::MainThreadQueue mainThread;
    engine::SimulatedAds ads{mainThread, events};
};

}  // namespace bench_support

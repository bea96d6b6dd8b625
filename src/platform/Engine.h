#pragma once
// The engine: one running scene, the scene changes, input between frames and
// the services components reach through it (device, clock, store, random
// numbers, sound, links, ads, debug log).
//
// One call of step() is one frame: the ads service's due events reach the
// game, the scene runs its frame, then a scene change that is due replaces
// the scene. Everything happens on the calling thread.
#include "platform/AdsService.h"
#include "platform/Assets.h"
#include "platform/AudioOutput.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Device.h"
#include "platform/DeviceClock.h"
#include "platform/EngineEvents.h"
#include "platform/LinkOpener.h"
#include "platform/LinkPolicy.h"
#include "platform/MainThreadQueue.h"
#include "platform/Pointer.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Scene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct EngineServices {
    Device& device;
    DeviceClock& clock;
    Preferences& preferences;
    AudioOutput& audio;
    LinkOpener& links;
    AdsService& ads;
    MainThreadQueue& mainThread;
    EngineEvents& events;
};

struct EngineSettings {
    std::uint64_t seed = 1;
    ScreenSize screen;
    // Where the game's links may go.
    std::vector<LinkDestination> linkDestinations = gameLinkDestinations();
};

// A scene being loaded in the background.
class SceneLoad {
public:
    explicit SceneLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class Engine;
    std::string sceneName_;
    bool done_ = false;
};

class Engine {
public:
    Engine(const AssetLibrary& assets, const ComponentRegistry& registry, EngineServices services,
           EngineSettings settings = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // --- running ---
    // Starts the named scene, or the game's start scene. Throws when the
    // scene does not exist.
    void boot(std::string_view sceneName = {});
    bool booted() const { return scene_ != nullptr; }
    Scene& scene() const { return *scene_; }
    void step(double deltaTime);
    std::uint64_t frameCount() const { return frames_; }  // since boot
    double time() const { return time_; }                 // game seconds since boot

    // --- scene changes ---
    // The new scene replaces the current one at the end of the next frame
    // at the earliest. An unknown name is reported and never completes; so
    // does a request made while another scene change is under way, which
    // stands.
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view sceneName);
    // Replaces the current scene at the end of this frame (or of the next
    // one, when called between frames).
    void loadScene(int buildIndex);

    // --- input between frames ---
    const Pointer& pointer() const { return pointer_; }
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp();
    // Calls the tap, press or release handler of the object's control;
    // false when the object has no control with such a handler.
    bool tap(GameObject& object);
    bool press(GameObject& object);
    bool release(GameObject& object);
    // The topmost tappable object under a screen position.
    GameObject* controlAt(float x, float y) const;

    // --- services for components ---
    const AssetLibrary& assets() const { return assets_; }
    const ComponentRegistry& registry() const { return registry_; }
    const Device& device() const { return services_.device; }
    const DeviceClock& clock() const { return services_.clock; }
    Preferences& preferences();
    Random& random() { return random_; }
    AdsService& ads() { return services_.ads; }
    MainThreadQueue& mainThread() { return services_.mainThread; }
    ScreenSize screen() const { return settings_.screen; }
    // A new screen size lays every canvas of the scene out again.
    void setScreen(ScreenSize screen);

    void log(std::string_view line);
    void openLink(std::string_view url);
    VoiceId playSound(const Clip& clip, const GameObject& source);
    void stopSound(VoiceId voice);
    void reportFault(std::string_view message);

private:
    class ObservedPreferences;
    struct PendingLoad {
        const SceneDesc* scene;
        std::shared_ptr<SceneLoad> handle;
        std::uint64_t readyAfterFrame;
    };
    void startScene(const SceneDesc& desc);
    void finishLoad();
    std::uint64_t currentFrameNumber() const { return inFrame_ ? frames_ : frames_ + 1; }
    enum class Handler { Click, Down, Up };
    bool callHandler(GameObject& object, Handler which);

    const AssetLibrary& assets_;
    const ComponentRegistry& registry_;
    EngineServices services_;
    EngineSettings settings_;
    LinkPolicy linkPolicy_;
    std::unique_ptr<ObservedPreferences> preferences_;
    Random random_;
    std::unique_ptr<Scene> scene_;
    std::optional<PendingLoad> pendingLoad_;
    Pointer pointer_;
    ObjectRef pressed_;
    std::uint64_t frames_ = 0;
    double time_ = 0;
    bool inFrame_ = false;
};

}  // namespace engine

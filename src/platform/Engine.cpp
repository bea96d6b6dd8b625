#include "platform/Engine.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/FieldBinding.h"
#include "platform/Sprite.h"

#include <stdexcept>

namespace engine {

// Tells the outside world about every save, as the trace shows them.
class Engine::ObservedPreferences final : public Preferences {
public:
    ObservedPreferences(Preferences& store, EngineEvents& events) : store_(store), events_(events) {}
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override {
        return store_.getInt(key, defaultValue);
    }
    void setInt(std::string_view key, std::int32_t value) override { store_.setInt(key, value); }
    std::string getText(std::string_view key, std::string_view defaultValue) const override {
        return store_.getText(key, defaultValue);
    }
    void setText(std::string_view key, std::string_view value) override { store_.setText(key, value); }
    void save() override {
        store_.save();
        events_.onSave();
    }
    std::vector<PreferenceEntry> entries() const override { return store_.entries(); }

private:
    Preferences& store_;
    EngineEvents& events_;
};

Engine::Engine(const AssetLibrary& assets, const ComponentRegistry& registry, EngineServices services,
               EngineSettings settings)
    : assets_(assets),
      registry_(registry),
      services_(services),
      settings_(std::move(settings)),
      linkPolicy_(settings_.linkDestinations),
      preferences_(std::make_unique<ObservedPreferences>(services.preferences, services.events)),
      random_(settings_.seed) {}

Engine::~Engine() = default;

Preferences& Engine::preferences() { return *preferences_; }

void Engine::boot(std::string_view sceneName) {
    std::string name(sceneName.empty() ? std::string_view(assets_.startScene()) : sceneName);
    const SceneDesc* desc = assets_.findScene(name);
    if (!desc) throw std::runtime_error("there is no scene named \"" + name + "\"");
    frames_ = 0;
    time_ = 0;
    pendingLoad_.reset();
    startScene(*desc);
}

void Engine::startScene(const SceneDesc& desc) {
    pressed_.reset();
    scene_.reset();  // the old scene goes whole: objects, routines, calls
    scene_ = std::make_unique<Scene>(*this, desc.name, desc.index);
    services_.events.onScene(desc.name, desc.index);
    scene_->build(desc.objects);
}

void Engine::step(double deltaTime) {
    if (!scene_) return;
    frames_++;
    time_ += deltaTime;
    inFrame_ = true;
    services_.ads.advance(deltaTime);
    services_.links.deliverReports();
    services_.mainThread.drain([this](std::function<void()>& work) { scene_->guarded(nullptr, work); });
    scene_->step(deltaTime);
    inFrame_ = false;
    pointer_.wentDown = false;
    pointer_.wentUp = false;
    finishLoad();
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(std::string_view sceneName) {
    auto handle = std::make_shared<SceneLoad>(std::string(sceneName));
    const SceneDesc* desc = assets_.findScene(sceneName);
    if (!desc) {
        reportFault("cannot load the scene \"" + std::string(sceneName) + "\": there is no such scene");
        return handle;
    }
    // Two scene-changing taps can land between the same two frames (a quick
    // child, two fingers). The change asked for first stands: the scene the
    // later request came from is already on its way out, so its request is
    // moot and is never loaded.
    if (pendingLoad_) return handle;
    pendingLoad_ = PendingLoad{desc, handle, currentFrameNumber() + 1};
    return handle;
}

void Engine::loadScene(int buildIndex) {
    const SceneDesc* desc = assets_.findScene(buildIndex);
    if (!desc) {
        reportFault("cannot load build index " + std::to_string(buildIndex) + ": there is no such scene");
        return;
    }
    // A direct load wins over one in the background.
    pendingLoad_ = PendingLoad{desc, std::make_shared<SceneLoad>(desc->name), currentFrameNumber()};
}

void Engine::finishLoad() {
    if (!pendingLoad_ || frames_ < pendingLoad_->readyAfterFrame) return;
    PendingLoad load = std::move(*pendingLoad_);
    pendingLoad_.reset();
    load.handle->done_ = true;
    startScene(*load.scene);
}

// --- input ---

// One press at a time: a pointer that goes down while another is still held
// lets go of the first control before it presses its own, so a hold control
// is never left counting a hold that nobody makes any more.
void Engine::pointerDown(float x, float y) {
    if (GameObject* earlier = pointer_.held ? pressed_.get() : nullptr) {
        pressed_.reset();
        callHandler(*earlier, Handler::Up);
    }
    pointer_.x = x;
    pointer_.y = y;
    pointer_.held = true;
    pointer_.wentDown = true;
    GameObject* control = controlAt(x, y);
    pressed_ = ObjectRef(control);
    if (control) callHandler(*control, Handler::Down);
}

void Engine::pointerMove(float x, float y) {
    pointer_.x = x;
    pointer_.y = y;
}

void Engine::pointerUp() {
    pointer_.held = false;
    pointer_.wentUp = true;
    GameObject* pressed = pressed_.get();
    pressed_.reset();
    if (!pressed) return;
    callHandler(*pressed, Handler::Up);
    // A tap is a press and a release on the same control.
    if (controlAt(pointer_.x, pointer_.y) == pressed) callHandler(*pressed, Handler::Click);
}

bool Engine::tap(GameObject& object) { return callHandler(object, Handler::Click); }
bool Engine::press(GameObject& object) { return callHandler(object, Handler::Down); }
bool Engine::release(GameObject& object) { return callHandler(object, Handler::Up); }

bool Engine::callHandler(GameObject& object, Handler which) {
    const Button* button = object.getComponent<Button>();
    if (!button || !button->interactable) return false;
    const std::string& operation =
        which == Handler::Click ? button->onClick : which == Handler::Down ? button->onDown : button->onUp;
    if (operation.empty()) return false;

    scene_->runPendingStarts();
    GameObject* target = &object;
    if (!button->targetObject.empty()) target = object.scene().findByName(button->targetObject);
    if (!target) {
        reportFault("the control \"" + object.name() + "\" calls " + operation + " on \"" + button->targetObject +
                    "\", which is not in the scene");
        return true;
    }
    for (const auto& c : target->components()) {
        if (c.get() == button || !c->created()) continue;
        if (!button->target.empty() && c->typeName() != button->target) continue;
        if (!hasOperation(*c, operation)) continue;
        scene_->guarded(c.get(), [&] {
            // An operation that takes a number gets the control's argument.
            if (button->passArgument || !callOperation(*c, operation)) callOperation(*c, operation, button->argument);
        });
        return true;
    }
    reportFault("the control \"" + object.name() + "\" calls " + operation + ", which no component of \"" +
                target->name() + "\" offers");
    return true;
}

namespace {

// The tap area of a control in world units: width x height around its
// position, scaled like its picture.
bool tapArea(const GameObject& object, const Button& button, Rect& area) {
    Rect local;
    if (button.width > 0 && button.height > 0) {
        local = {-button.width / 2, -button.height / 2, button.width, button.height};
    } else if (const Sprite* sprite = object.getComponent<Sprite>(); sprite && sprite->picture) {
        local = sprite->picture->bounds;
    } else {
        return false;
    }
    Vec3 p = object.position();
    Vec3 s = object.worldScale();
    float sx = std::abs(s.x), sy = std::abs(s.y);
    // A mirrored object (negative x scale) mirrors its area too.
    float x0 = s.x < 0 ? -(local.x + local.w) : local.x;
    area = {p.x + x0 * sx, p.y + local.y * sy, local.w * sx, local.h * sy};
    return true;
}

}  // namespace

void Engine::setScreen(ScreenSize screen) {
    settings_.screen = screen;
    if (!scene_) return;
    for (const auto& object : scene_->objects())
        if (Canvas* canvas = object->getComponent<Canvas>(); canvas && canvas->created()) canvas->fit(screen);
}

GameObject* Engine::controlAt(float x, float y) const {
    if (!scene_) return nullptr;
    float wx, wy;
    screenToWorld(settings_.screen, x, y, wx, wy);
    GameObject* best = nullptr;
    bool bestIsUi = false;
    float bestZ = 0;
    for (const auto& owned : scene_->objects()) {
        GameObject& object = *owned;
        if (object.destroyPending() || !object.activeInHierarchy()) continue;
        const Button* button = object.getComponent<Button>();
        if (!button || !button->interactable || !button->created()) continue;
        Vec3 p = object.position();
        if (p.z < kNearestVisibleZ) continue;
        Rect area;
        if (!tapArea(object, *button, area) || !area.contains(wx, wy)) continue;
        bool isUi = canvasOf(object) != nullptr;
        // The user interface lies over the world; nearer before farther; among
        // equals the one made later is drawn on top.
        bool better = !best || (isUi && !bestIsUi) ||
                      (isUi == bestIsUi && (p.z < bestZ || (p.z == bestZ &&
                                                            object.creationNumber() > best->creationNumber())));
        if (better) {
            best = &object;
            bestIsUi = isUi;
            bestZ = p.z;
        }
    }
    return best;
}

// --- services ---

void Engine::log(std::string_view line) { services_.events.onLog(line); }

void Engine::openLink(std::string_view url) {
    if (auto refusal = linkPolicy_.refusal(url)) {
        reportFault("a link was refused: " + *refusal);
        return;
    }
    services_.events.onLink(url);
    if (!services_.links.open(url)) reportFault("the system could not be asked to open a link");
}

VoiceId Engine::playSound(const Clip& clip, const GameObject& source) {
    services_.events.onSound(clip.name, source.name());
    return services_.audio.start(clip);
}

void Engine::stopSound(VoiceId voice) { services_.audio.stop(voice); }

void Engine::reportFault(std::string_view message) { services_.events.onFault(message); }

}  // namespace engine

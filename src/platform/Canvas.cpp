#include "platform/Canvas.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"

namespace engine {

void Canvas::onCreate() {
    float unit = kViewHeight / referenceHeight;
    gameObject().setLocalScale({unit, unit, 1});
}

Canvas* canvasOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* canvas = o->getComponent<Canvas>()) return canvas;
    return nullptr;
}

}  // namespace engine

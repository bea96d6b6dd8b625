/*
 * Adds up frame time from the start and destroys the object once the sum exceeds the animation
 * length, which is read only once.
 */
#include "ride/jimetsuScript.h"

#include "platform/Animator.h"
#include "platform/Scene.h"

namespace trainride {

void jimetsuScript::bind(engine::Binder& b) {
    b.field("mLength", mLength);
    b.field("mCur", mCur);
}

void jimetsuScript::onStart() {
    mLength = gameObject().component<engine::Animator>().currentStateLength();
    mCur = 0;
}

void jimetsuScript::onFrame() {
    mCur += deltaTime();
    if (mCur > mLength) scene().destroy(gameObject());
}

}  // namespace trainride

/*
 * Plays three clips through one SoundPlayer, which is looked up on the component's own object.
 */
#include "app/Audio_Controller.h"

namespace trainride {

void Audio_Controller::bind(engine::Binder& b) {
    b.field("pop", pop);
    b.field("pui", pui);
    b.field("kirakirarin", kirakirarin);
    b.field("audioSource", audioSource);
    b.operation("popup_open_se", [this] { popup_open_se(); });
    b.operation("popup_close_se", [this] { popup_close_se(); });
    b.operation("kirakira_se", [this] { kirakira_se(); });
}

// The reference is set only here, while the three sound methods use it without a test, so they
// belong after the start.
void Audio_Controller::onStart() { audioSource.set(gameObject().getComponent<engine::SoundPlayer>()); }

void Audio_Controller::popup_open_se() { audioSource->playOnce(pop); }
void Audio_Controller::popup_close_se() { audioSource->playOnce(pui); }
void Audio_Controller::kirakira_se() { audioSource->playOnce(kirakirarin); }

}  // namespace trainride

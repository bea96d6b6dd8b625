#include "ads/gdprScript.h"

#include "app/LocalizationController.h"
#include "app/PersistedKeys.h"
#include "menu/OyanogateSettings.h"
#include "platform/Engine.h"

namespace trainride {

void askConsentAgain(engine::Engine& engine) {
    PersistedKeys(engine).setNpa(kNpaAskAgain);
    engine.loadScene(kConsentSceneBuildIndex);
}

void gdprScript::bind(engine::Binder& b) {
    b.field("ForceTest", ForceTest);
    b.field("PP_j", PP_j);
    b.field("PP_e", PP_e);
    b.field("npa_flag", npa_flag);
    bindSceneChangeFields(b, LoadPanel, async);
    b.field("PP_j_link", PP_j_link);
    b.field("PP_e_link", PP_e_link);
    b.field("ads_policy_site", ads_policy_site);
    b.operation("CheckForGDPR", [this] { CheckForGDPR(); });
    b.operation("OnUserClickAccept_j", [this] { OnUserClickAccept_j(); });
    b.operation("OnUserClickAccept_e", [this] { OnUserClickAccept_e(); });
    b.operation("OnUserClickExcept_j", [this] { OnUserClickExcept_j(); });
    b.operation("OnUserClickExcept_e", [this] { OnUserClickExcept_e(); });
    b.operation("OnUserClickPrivacyPolicy_j", [this] { OnUserClickPrivacyPolicy_j(); });
    b.operation("OnUserClickPrivacyPolicy_e", [this] { OnUserClickPrivacyPolicy_e(); });
    b.operation("OnUserClick_Google_PrivacyPolicy_j", [this] { OnUserClick_Google_PrivacyPolicy_j(); });
    b.operation("OnUserClick_Google_PrivacyPolicy_e", [this] { OnUserClick_Google_PrivacyPolicy_e(); });
}

// Neither panel shows during the first second, whatever the scene left active.
void gdprScript::onCreate() {
    PP_j->setActive(false);
    PP_e->setActive(false);
}

void gdprScript::onStart() {
    PersistedKeys keys(engine());
    npa_flag = keys.npa();
    log("npa " + std::to_string(npa_flag));
    invoke("CheckForGDPR", 1.0);
    LoadPanel = findLoadPanel(scene());
    if (ForceTest) keys.setNpa(kNpaAskAgain);
}

void gdprScript::CheckForGDPR() {
    // Only "ask" (or nothing stored) shows the panel; any other value, even
    // one no button writes, counts as a choice made.
    if (PersistedKeys(engine()).npa(kNpaAskAgain) != kNpaAskAgain) {
        startRoutine(LoadScene("TitleScene"));
        return;
    }
    if (sceneIsJapanese(scene())) {
        log("日本語:");
        PP_j->setActive(true);
    } else {
        log("日本語以外");
        PP_e->setActive(true);
    }
}

void gdprScript::OnUserClickAccept_j() { choose(kNpaPersonalised, PP_j); }
void gdprScript::OnUserClickAccept_e() { choose(kNpaPersonalised, PP_e); }
void gdprScript::OnUserClickExcept_j() { choose(kNpaNonPersonalised, PP_j); }
void gdprScript::OnUserClickExcept_e() { choose(kNpaNonPersonalised, PP_e); }

void gdprScript::choose(int npa, engine::ObjectRef& panel) {
    PersistedKeys keys(engine());
    keys.setNpa(npa);
    // Saved at once: the launch state is saved already, so a game killed
    // before its next save would never ask again, and the ride scene would
    // read the missing choice as consent to personalised ads.
    keys.save();
    panel->setActive(false);
    startRoutine(LoadScene("TitleScene"));
}

void gdprScript::OnUserClickPrivacyPolicy_j() { openForParents(PP_j_link); }
void gdprScript::OnUserClickPrivacyPolicy_e() { openForParents(PP_e_link); }
void gdprScript::OnUserClick_Google_PrivacyPolicy_j() {
    openForParents(adsPolicyPage(ads_policy_site, kAdsTechnologiesPage, "ja"));
}
void gdprScript::OnUserClick_Google_PrivacyPolicy_e() {
    openForParents(adsPolicyPage(ads_policy_site, kAdsTechnologiesPage, "en"));
}

void gdprScript::openForParents(std::string link) {
    actForParents(*this, [this, link] { engine().openLink(link); });
}

}  // namespace trainride

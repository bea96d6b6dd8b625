#pragma once
// The consent scene: one second after it starts it either goes on to the
// title scene (a choice is stored) or shows the consent panel in the
// device's language, whose buttons store the parent's choice of personalised
// (0) or non-personalised (1) ads and then go on.
//
// The four links of the panels are settings of this component; they are
// not read from the link settings of the menus.
#include "app/PolicyPages.h"
#include "app/SceneChange.h"
#include "platform/Component.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace trainride {

// The stored consent values ("npa").
inline constexpr int kNpaAskAgain = -1;
inline constexpr int kNpaPersonalised = 0;
inline constexpr int kNpaNonPersonalised = 1;

// The consent scene is the scene at build index 1.
inline constexpr int kConsentSceneBuildIndex = 1;

// What both ad-settings buttons do: mark the consent to be asked again (a
// plain store: it reaches storage with the next save) and load the consent
// scene directly, without the loading panel.
void askConsentAgain(engine::Engine& engine);

class gdprScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "gdprScript";

    bool ForceTest = false;
    engine::ObjectRef PP_j;
    engine::ObjectRef PP_e;
    int npa_flag = 0;
    engine::ObjectRef LoadPanel;
    std::shared_ptr<engine::SceneLoad> async;
    // The maker's privacy-policy pages and the ads service's policy site.
    std::string PP_j_link = "https://www.example.com/pp.html";
    std::string PP_e_link = "https://www.example.com/pp_e.html";
    std::string ads_policy_site{kAdsPolicySiteDefault};

    void bind(engine::Binder& b) override;
    void onCreate() override;
    void onStart() override;

    void CheckForGDPR();
    void OnUserClickAccept_j();
    void OnUserClickAccept_e();
    void OnUserClickExcept_j();
    void OnUserClickExcept_e();
    void OnUserClickPrivacyPolicy_j();
    void OnUserClickPrivacyPolicy_e();
    void OnUserClick_Google_PrivacyPolicy_j();
    void OnUserClick_Google_PrivacyPolicy_e();
    engine::Routine LoadScene(std::string sceneName) { return changeSceneBehindLoadPanel(*this, sceneName); }

private:
    void choose(int npa, engine::ObjectRef& panel);
    // At once, or behind the parental gate when the parents put every link there.
    void openForParents(std::string link);
};

}  // namespace trainride

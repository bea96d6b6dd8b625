#pragma once
// Decides once per scene whether the Japanese or the English variant of
// every text-bearing template is shown. It decides on creation, before any
// other component of its scene is created, so that everyone who asks on
// their own creation gets the answer.
#include "platform/Component.h"

namespace trainride {

class LocalizationController final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LocalizationController";
    static constexpr int kCreationOrder = -100;

    bool ForceEnglish = false;
    bool _isJapanese = false;

    void bind(engine::Binder& b) override;
    void onCreate() override;

    bool IsJapanese() const { return _isJapanese; }
};

// The answer of the language component on "Localization" in the scene.
bool sceneIsJapanese(const engine::Scene& scene);

}  // namespace trainride

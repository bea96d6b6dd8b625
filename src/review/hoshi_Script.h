#pragma once
// One star of the rating pop-up; every star, empty or filled, carries one.
// An empty star 1 to 3 rates that many stars: the stars up to it fill and
// the rate button comes. An empty star 4 or 5 closes the pop-up and opens
// the app's store page. A filled star 1 or 2 takes the rating back to it.
// At every moment each of the five places shows exactly one star.
#include "app/ID_Controller.h"
#include "platform/Component.h"

#include <string>

namespace trainride {

class StoreReviewManager;

class hoshi_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "hoshi_Script";

    engine::ComponentRef<ID_Controller> ID_script;
    std::string android_Rev_link;
    engine::ObjectRef canvas;
    // Filled stars.
    engine::TemplateRef hoshi_1;
    engine::TemplateRef hoshi_2;
    engine::TemplateRef hoshi_3;
    engine::TemplateRef hoshi_4;
    engine::TemplateRef hoshi_5;
    // Empty stars.
    engine::TemplateRef hoshi_01;
    engine::TemplateRef hoshi_02;
    engine::TemplateRef hoshi_03;
    engine::TemplateRef hoshi_04;
    engine::TemplateRef hoshi_05;
    engine::ComponentRef<StoreReviewManager> anotherScript;

    void bind(engine::Binder& b) override;
    void onCreate() override;
    void onStart() override;

    // Empty stars.
    void onClickAct01();
    void onClickAct02();
    void onClickAct03();
    void onClickAct04();
    void onClickAct05();
    // Filled stars.
    void onClickAct1();
    void onClickAct2();
    void onClickAct3() {}
    void onClickAct4() {}
    void onClickAct5() {}

    void review_tobu();
    void SetValue(int value);
    void SetValue2(int value);
    void CallFunction();

private:
    // Runs a tap unless this star is already going.
    template <class Step>
    void tapped(Step step);
    void create(const engine::TemplateRef& star);
    void remove(std::string_view tag);
    bool shown(std::string_view tag) const;
    void replaceSelfWith(const engine::TemplateRef& star);
    void rateLow();
};

}  // namespace trainride

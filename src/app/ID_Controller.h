#pragma once
// The outbound links the menus and the review pop-ups open, on
// "_ScriptFolder". The defaults below are the only place a link is written
// in code; a scene may set others.
#include "platform/Component.h"

#include <string>

namespace trainride {

class ID_Controller final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ID_Controller";

    // This app's page in the Android app store, in the store's own scheme.
    std::string android_Rev_link = "market://details?id=com.example.trainride";
    // The maker's pages that guide Android and iOS players to leave a review.
    std::string MOFURA_and_Rev = "https://www.example.com/review/android.html";
    std::string MOFURA_ios_Rev = "https://www.example.com/review/ios.html";
    // The maker's top page, privacy policies and contact page.
    std::string MOFURA_link = "https://www.example.com/";
    std::string PP_j_link = "https://www.example.com/pp.html";
    std::string PP_e_link = "https://www.example.com/pp_e.html";
    std::string Inquiry_link = "https://www.example.com/inquiry.html";
    // The paid edition's page in the Android store, as a web page, so that
    // it opens in a browser too.
    std::string Sell_link = "https://play.google.com/store/apps/details?id=com.example.trainride.paid";

    void bind(engine::Binder& b) override;
};

}  // namespace trainride

#pragma once
// The watch-video button of the special path's offer pop-ups (opened from
// the special pop-up): asks for a rewarded video on the special path, so
// that the payout sets the special path's cool-down.
#include "hearts/heart_plus_ad_Script.h"

namespace trainride {

class heart_plus_ad2_Script final : public WatchVideoButton<kAdPathSpecial> {
public:
    static constexpr std::string_view kTypeName = "heart_plus_ad2_Script";
};

}  // namespace trainride

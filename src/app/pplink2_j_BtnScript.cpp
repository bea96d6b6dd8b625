/*
 * Fixes the privacy page and Japanese for the base class's tap.
 */
#include "app/pplink2_j_BtnScript.h"

namespace trainride {

pplink2_j_BtnScript::pplink2_j_BtnScript() : AdsPolicyPageButton(kAdsPrivacyPage, "ja") {}

}  // namespace trainride

/*
 * Fixes the privacy page and English for the base class's tap.
 */
#include "app/pplink2_e_BtnScript.h"

namespace trainride {

pplink2_e_BtnScript::pplink2_e_BtnScript() : AdsPolicyPageButton(kAdsPrivacyPage, "en") {}

}  // namespace trainride

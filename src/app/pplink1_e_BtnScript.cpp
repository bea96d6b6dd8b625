/*
 * Fixes the page and English; the base class handles the tap.
 */
#include "app/pplink1_e_BtnScript.h"

namespace trainride {

pplink1_e_BtnScript::pplink1_e_BtnScript() : AdsPolicyPageButton(kAdsTechnologiesPage, "en") {}

}  // namespace trainride

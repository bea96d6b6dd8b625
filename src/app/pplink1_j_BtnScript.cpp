/*
 * Fixes the page and Japanese; the base class handles the tap.
 */
#include "app/pplink1_j_BtnScript.h"

namespace trainride {

pplink1_j_BtnScript::pplink1_j_BtnScript() : AdsPolicyPageButton(kAdsTechnologiesPage, "ja") {}

}  // namespace trainride

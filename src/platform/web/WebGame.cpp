#include "platform/web/WebGame.h"

#include "platform/Assets.h"
#include "platform/headless/SimRunner.h"

#include <emscripten/emscripten.h>

#include <sstream>
#include <vector>

namespace engine {

namespace {

// Defined by the page (web/trainride-page.js).
EM_JS(void, page_sim_finished, (const char* trace, const char* errors, int status), {
    Module.simFinished(UTF8ToString(trace), UTF8ToString(errors), status);
});

}  // namespace

int runSimInPage(std::string_view scriptText, const char* assetFolder, const ComponentRegistry& registry) {
    std::ostringstream trace, errors;
    std::vector<AssetProblem> problems;
    const AssetLibrary assets = AssetLibrary::load(assetFolder, problems);
    int status = 0;
    if (!problems.empty()) {
        for (const auto& p : problems) errors << "assets: " << p.text() << '\n';
        status = 1;
    } else {
        status = runSim(scriptText, assets, registry, trace, errors);
    }
    page_sim_finished(trace.str().c_str(), errors.str().c_str(), status);
    return status;
}

}  // namespace engine

/*
 * Walks the given places for the module file, loads the one it finds and returns its entry
 * function, or an error text instead. A place without the file is noted and passed over; a file
 * that fails to load, or lacks the entry, ends the search there.
 */
#include "platform/desktop/WindowModule.h"

#include <dlfcn.h>

namespace engine {

WindowModule openWindowModule(const std::vector<std::filesystem::path>& places, const std::string& fileName) {
    WindowModule module;
    std::string looked;
    for (const auto& place : places) {
        if (place.empty()) continue;
        const std::filesystem::path file = (place / fileName).lexically_normal();
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            looked += (looked.empty() ? "" : " and ") + file.string();
            continue;
        }
        // RTLD_NOW binds the module's functions here, so an unresolved one fails the load and not
        // the running game. The handle stays open because play points into the module.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            module.error = "cannot load the window module " + file.string() + ": " + (why ? why : "unknown error");
            return module;
        }
        // The entry's address comes back as a data pointer; POSIX guarantees the cast.
        void* entry = dlsym(handle, kWindowModuleEntry);
        if (!entry) {
            module.error = "the window module " + file.string() + " has no " + kWindowModuleEntry;
            return module;
        }
        module.play = reinterpret_cast<PlayInWindowEntry>(entry);
        return module;
    }
    module.error = "cannot find the window module " + fileName + (looked.empty() ? "" : "; looked in " + looked);
    return module;
}

}  // namespace engine

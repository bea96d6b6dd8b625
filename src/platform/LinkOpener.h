#pragma once
// Opens a link in the system browser or app store. The engine checks every link
// against its link policy before an opener sees it.
#include <string_view>

namespace engine {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Returns false when the system could not be asked to open the link.
    virtual bool open(std::string_view url) = 0;
    // Logs what links opened earlier came to since the last call (a system
    // that found no program to take one). The engine calls it every frame, on
    // the game's thread.
    virtual void deliverReports() {}
};

}  // namespace engine

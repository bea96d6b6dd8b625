#pragma once
// Opens links on a desktop by starting the system's opener program with the
// link as its single argument. No shell is involved, so nothing in the link
// can change what runs. The opener's output is discarded: the game's stdout
// carries a trace that tools read. A store link, which no desktop program
// takes, goes to the store's web page for the same app instead. An opener
// that ends in failure (no program for the link) is logged.
#include "platform/DebugLog.h"
#include "platform/LinkDestinations.h"
#include "platform/LinkOpener.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SystemLinkOpener final : public LinkOpener {
public:
    // program is looked up on PATH unless it contains a '/'.
    explicit SystemLinkOpener(std::string program = "xdg-open", LogSink log = {},
                              std::vector<LinkDestination> destinations = gameLinkDestinations());
    // What openers have said by now is logged; later ones are not waited for.
    ~SystemLinkOpener() override;
    SystemLinkOpener(const SystemLinkOpener&) = delete;
    SystemLinkOpener& operator=(const SystemLinkOpener&) = delete;

    // Returns once the opener has started; it is reaped in the background.
    bool open(std::string_view url) override;
    void deliverReports() override;

    // Lines from the threads that wait for openers, until delivered. Shared
    // with them, since an opener may outlive the game.
    struct LateReports {
        std::mutex mutex;
        std::vector<std::string> lines;
    };

private:
    void report(std::string_view line) const;

    std::string program_;
    LogSink log_;
    std::vector<LinkDestination> destinations_;
    std::shared_ptr<LateReports> late_ = std::make_shared<LateReports>();
};

}  // namespace engine

#pragma once
// Opens links on a desktop by starting the system's opener program with the
// link as its single argument. No shell is involved, so nothing in the link
// can change what runs. The opener's output is discarded: the game's stdout
// carries a trace that tools read.
#include "platform/DebugLog.h"
#include "platform/LinkOpener.h"

#include <string>
#include <string_view>

namespace engine {

class SystemLinkOpener final : public LinkOpener {
public:
    // program is looked up on PATH unless it contains a '/'.
    explicit SystemLinkOpener(std::string program = "xdg-open", LogSink log = {});

    // Returns once the opener has started; it is reaped in the background.
    bool open(std::string_view url) override;

private:
    void report(std::string_view line) const;

    std::string program_;
    LogSink log_;
};

}  // namespace engine

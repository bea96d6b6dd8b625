// Saves a preferences file in an endless loop until it is killed. The
// preferences test kills it with SIGKILL at random moments and then checks that
// the file on disk is still whole. Prints one line once it is about to start
// saving, so the test can time its kills from there.
#include "../platform/PreferencesSaveLoop.h"

#include "platform/FilePreferences.h"

#include <cstdio>
#include <limits>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_save_loop <preferences file>\n");
        return 2;
    }
    engine::FilePreferences prefs(argv[1], [](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    std::int32_t round = prefs.getInt(save_loop::kRoundKeys[0], 0);
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    for (;;) {
        round = round == std::numeric_limits<std::int32_t>::max() ? 1 : round + 1;
        for (const std::string_view key : save_loop::kRoundKeys) {
            prefs.setInt(key, round);
        }
        prefs.setText(save_loop::kNoteKey, save_loop::noteFor(round));
        prefs.save();
    }
}

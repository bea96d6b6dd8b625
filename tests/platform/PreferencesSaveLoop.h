#pragma once
// What the prefs_save_loop helper writes on every round, shared with the test
// that kills it mid-save: every key carries the round number, so a file that
// mixes two saves, or half of one, shows up as keys that disagree.
#include <cstdint>
#include <string>
#include <string_view>

namespace save_loop {

inline constexpr std::string_view kRoundKeys[] = {"round.first", "round.second", "ラウンド.三番目"};
inline constexpr std::string_view kNoteKey = "note";

// Long enough that writing and flushing it takes a moment, so kills land
// inside saves rather than only between them.
inline std::string noteFor(std::int32_t round) {
    const std::string line = "round " + std::to_string(round) + " えき station\n";
    std::string note;
    note.reserve(line.size() * 1200);
    for (int copy = 0; copy < 1200; ++copy) {
        note += line;
    }
    return note;
}

}  // namespace save_loop

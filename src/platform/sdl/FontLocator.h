#pragma once
// Finds the one font the game draws every text with. SDL2_ttf has no glyph
// fallback, so the font must cover Latin, kana and kanji: VL PGothic (Debian's
// fonts-vlgothic) does, with proportional Latin letters that read like a
// book rather than a terminal.
#include <optional>
#include <string>

namespace engine {

inline constexpr const char* kFontPackage = "fonts-vlgothic";
inline constexpr const char* kFontFamily = "VL PGothic";
inline constexpr const char* kFontInstalledPath = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";

// The font's file: where the package installs it, else where fontconfig
// (`fc-match`, started with an argument list) says the family is. Nothing
// when neither knows it.
std::optional<std::string> findGameFont();

// What to tell the player when the font is missing or cannot draw Japanese.
std::string missingFontMessage(const std::string& detail);

}  // namespace engine

#pragma once
// Turns a clip recipe into mono samples. Every sound in the game is made here
// at run time from a few lines of data, so a clip can be tuned by editing the
// asset file alone.
//
// A recipe is a JSON object:
//   {
//     "gain": 0.8,                          // optional, 0..1: loudness against other clips
//     "tremolo": {"rate": 6, "depth": 0.3}, // optional: whole-clip loudness wobble (Hz, 0..1)
//     "voices": [                           // 1..32 notes, mixed together
//       {
//         "wave": "sine",        // sine, square, triangle, saw or noise
//         "start": 0.0,          // seconds from the clip's start (default 0)
//         "duration": 0.4,       // seconds, including the release
//         "freq": 880,           // Hz; required for every wave but noise
//         "freq_to": 440,        // optional: glide to this pitch by the end
//         "vibrato": {"rate": 5, "depth": 0.5},  // optional: Hz, semitones
//         "gain": 0.5,           // 0..1, balances the voices against each other
//         "attack": 0.01, "decay": 0.3, "sustain": 0.0, "release": 0.05,
//         "lowpass": 3000,       // optional: soften with a low-pass filter (Hz)
//         "lowpass_to": 800      // optional: sweep the filter by the end
//       }
//     ]
//   }
// The clip lasts until its last voice ends. The mix is always scaled so its
// peak is kClipPeak times the clip's gain, which keeps every clip well clear
// of full scale however many voices it stacks.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The loudest sample any clip reaches (at a clip gain of 1).
inline constexpr float kClipPeak = 0.45f;
// Anything longer is a typo in the asset file rather than a sound effect.
inline constexpr double kMaxClipSeconds = 10.0;
inline constexpr std::size_t kMaxClipVoices = 32;
inline constexpr int kMinClipSampleRate = 8000;
inline constexpr int kMaxClipSampleRate = 192000;

// Why the recipe cannot be played, naming the offending key and voice, or
// nullopt when it is fine. Never throws.
std::optional<std::string> validateClipRecipe(const nlohmann::json& recipe);

// The recipe's samples at the given rate. The same recipe always gives the
// same samples (noise comes from a generator seeded inside). A recipe that
// does not validate, or a rate outside kMinClipSampleRate..kMaxClipSampleRate,
// gives no samples. Never throws.
std::vector<float> synthesizeClip(const nlohmann::json& recipe, int sampleRate);

}  // namespace engine

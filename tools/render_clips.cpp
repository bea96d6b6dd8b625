// Writes every clip of a clip library to a 16-bit mono WAV file, for listening
// to the sounds while tuning their recipes.
//
//   render_clips assets/clips.json /tmp/clips [sample-rate]
//
// Build: g++ -std=c++20 -O2 -Isrc tools/render_clips.cpp src/platform/ClipSynth.cpp -o /tmp/render_clips
#include "platform/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Clip names come from a data file: keep them from reaching outside the output folder.
bool isSafeFileStem(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-';
           });
}

void writeLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate) {
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    writeLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    writeLittleEndian(out, 16, 4);  // format chunk size
    writeLittleEndian(out, 1, 2);   // integer PCM
    writeLittleEndian(out, 1, 2);   // mono
    writeLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
    writeLittleEndian(out, static_cast<std::uint32_t>(sampleRate * 2), 4);
    writeLittleEndian(out, 2, 2);   // bytes per frame
    writeLittleEndian(out, 16, 2);  // bits per sample
    out.write("data", 4);
    writeLittleEndian(out, dataBytes, 4);
    for (float s : samples) {
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        writeLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    return static_cast<bool>(out);
}

int renderLibrary(const nlohmann::json& library, const std::filesystem::path& outDir, int sampleRate) {
    int failures = 0;
    for (const auto& [name, recipe] : library.at("clips").items()) {
        const auto problem = engine::validateClipRecipe(recipe);
        if (problem || !isSafeFileStem(name)) {
            std::cerr << name << ": " << (problem ? *problem : "not usable as a file name") << "\n";
            ++failures;
            continue;
        }
        const auto samples = engine::synthesizeClip(recipe, sampleRate);
        if (!writeWav(outDir / (name + ".wav"), samples, sampleRate)) {
            std::cerr << name << ": could not write\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: render_clips <clips.json> <output-folder> [sample-rate]\n";
        return 2;
    }
    const int sampleRate = argc > 3 ? std::atoi(argv[3]) : 44100;
    try {
        std::ifstream in(argv[1]);
        const auto library = nlohmann::json::parse(in);
        std::filesystem::create_directories(argv[2]);
        return renderLibrary(library, argv[2], sampleRate);
    } catch (const std::exception& e) {
        std::cerr << "render_clips: " << e.what() << "\n";
        return 1;
    }
}

#pragma once
// The readers of outside input, each taking any bytes at all: the asset
// loader (one asset file), the save-file reader (one store file) and the sim
// script parser. The fuzzers feed them generated inputs; the corpus replay
// test feeds them the saved ones. An input is fine when the call returns;
// anything else (a crash, an escaped exception, a broken promise) is a fault.
#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Loads the bytes as an asset file and checks what loaded.
void loadAssetFile(const std::uint8_t* data, std::size_t size);
// Reads the bytes as the store's save file; what it keeps must save and
// read back unchanged.
void readSaveFile(const std::uint8_t* data, std::size_t size);
// Parses the bytes as a sim script.
void parseSimScript(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing

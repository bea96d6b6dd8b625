#pragma once
// What the build learnt of an assets folder that loads without a single
// problem: every file with its size and fingerprint, and where each entry
// (template, picture, clip, animator, scene, extension, start scene) lies in
// its file. A run that finds exactly those files can trust them to be sound
// and read only the entries it uses; any other folder is read in full.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AssetIndex {
    struct File {
        std::string name;  // relative to the assets folder, as the library names it
        std::size_t size = 0;
        std::uint64_t fingerprint = 0;
    };
    struct Entry {
        std::string section;  // templates, pictures, clips, animators, scene, extend or game
        std::string name;     // the entry's; the scene's, the extended scene's, the start scene's
        std::size_t file = 0;  // in `files`
        std::size_t begin = 0;  // the value's bytes in its file
        std::size_t end = 0;
        int number = -1;  // a scene's build index
    };
    std::vector<File> files;  // in name order
    std::vector<Entry> entries;

    // True when the documents are exactly the indexed files, byte for byte
    // as far as size and fingerprint tell.
    bool describes(const std::map<std::string, std::string>& documents) const;
};

// A 64-bit fingerprint of a file's bytes: any edit changes it but by a
// chance too small to matter. Not proof against a deliberate forgery, which
// would need write access beside the program anyway.
std::uint64_t fingerprintBytes(std::string_view bytes);

// The index of documents that load without a problem; nothing when they do
// not, or when a file is laid out in a way the index does not describe (a
// key given twice in one object, a name across lines): those folders are
// simply read in full.
std::optional<AssetIndex> indexAssets(const std::map<std::string, std::string>& documents);

std::string writeAssetIndex(const AssetIndex& index);
// Nothing when the text is not an index this program wrote.
std::optional<AssetIndex> readAssetIndex(std::string_view text);
std::optional<AssetIndex> readAssetIndexFile(const std::filesystem::path& file);

}  // namespace engine

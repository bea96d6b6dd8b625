// index_assets ASSETS OUT: writes the index of an assets folder for the game
// to find beside itself. A folder with a problem gets an empty index, so the
// game reads it in full and reports the problem as usual.
#include "platform/AssetIndex.h"
#include "platform/Assets.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: index_assets ASSETS OUT\n";
        return 2;
    }
    std::vector<engine::AssetProblem> problems;
    const auto documents = engine::AssetLibrary::readFolder(argv[1], problems);
    const std::optional<engine::AssetIndex> index =
        problems.empty() ? engine::indexAssets(documents) : std::nullopt;
    if (!index)
        std::cerr << "index_assets: " << argv[1] << " is not indexed (trainride check-assets says why, if it has "
                  << "a problem); a headless run will read it in full\n";
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    if (index) out << engine::writeAssetIndex(*index);
    out.close();
    if (!out) {
        std::cerr << "index_assets: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}

#pragma once
// The scripts test components follow: entries split by ';', each entry's
// parts by ':' ("3:off:B" is {"3", "off", "B"}), parts not given empty.
#include <array>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

template <std::size_t Parts>
std::vector<std::array<std::string, Parts>> scriptEntries(const std::string& script) {
    std::vector<std::array<std::string, Parts>> entries;
    std::istringstream text(script);
    for (std::string entry; std::getline(text, entry, ';');) {
        std::istringstream parts(entry);
        auto& split = entries.emplace_back();
        for (std::string& part : split) std::getline(parts, part, ':');
    }
    return entries;
}

}  // namespace testing_support

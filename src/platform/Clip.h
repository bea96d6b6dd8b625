#pragma once
// A sound clip as the assets describe it: a name and a synthesis recipe. The
// recipe is kept as data; a backend that makes sound turns it into samples.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

struct Clip {
    std::string name;
    nlohmann::json recipe;
};

}  // namespace engine

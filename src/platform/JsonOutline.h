#pragma once
// A quick look over a JSON text that builds nothing: it checks the text is
// well-formed JSON and says where the members of its top object, and of one
// object inside it, begin and end. The asset library uses it to set a large
// section aside unread (pictures a headless run never draws) and read it
// only when asked, with the quick reader below.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonMember {
    std::string key;          // decoded
    std::size_t begin = 0;    // the value's first byte
    std::size_t end = 0;      // one past its last
};

struct JsonOutline {
    bool wellFormed = false;           // false: nothing else is filled in
    std::vector<JsonMember> members;   // of the top object, in text order (empty when the top is no object)
    std::vector<JsonMember> inner;     // of the object value of the last top member named `section`
};

// Checks the whole text as a JSON parser does (structure, strings with their
// escapes and UTF-8, numbers, literals), so a text it finds well-formed parses.
JsonOutline outlineJson(std::string_view text, std::string_view section);

// The value nlohmann's parser makes of a well-formed text (the same types of
// number, the last of a key given twice), read in the same single pass as the
// outline. Nothing when the text is not well-formed or holds what this reader
// leaves to the full parser: numbers with more than 15 digits or a larger
// exponent, nesting deeper than any asset.
std::optional<nlohmann::json> readJsonQuickly(std::string_view text);

}  // namespace engine

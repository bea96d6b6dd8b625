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

// Walks a JSON text value by value, building nothing but what its reader
// keeps: for filling plain structures straight from the text. Numbers are
// read as readJsonQuickly reads them (so as the parser does), and only
// those; a value that is not of the kind asked for fails the reading, and
// so does a text that is not well-formed.
class JsonPull {
public:
    explicit JsonPull(std::string_view text, std::size_t at = 0) : text_(text), at_(at) {}

    // Where the next value begins (after any space).
    std::size_t at();
    bool failed() const { return failed_; }
    // True when nothing but space is left.
    bool atEnd();

    // Enters the object or array ('{' or '[') at the reading point.
    bool enter(char bracket);
    // In an object: the next member's key, the reading point then at its
    // value. False at the object's end (left) or a fault.
    bool member(std::string& key);
    // In an array: true with the reading point at the next element; false
    // at the array's end (left) or a fault.
    bool element();

    bool number(double& out);
    bool string(std::string& out);
    // Passes over the value at the reading point, whatever it is.
    bool skip();

private:
    bool fail() { return failed_ = true, false; }
    // After an opening bracket, or after a value: a comma or the closing one.
    bool next(char closing);

    std::string_view text_;
    std::size_t at_ = 0;
    bool opened_ = false;  // just entered: no comma before the first item
    bool failed_ = false;
};

}  // namespace engine

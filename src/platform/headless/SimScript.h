#pragma once
// The sim runner's script language, parsed. One command per line; "#" at the
// start of a word begins a comment; words may be double-quoted ("\"" and
// "\\" escape inside quotes).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SimCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> words;  // after the verb, quotes kept as written
    std::string rest;                // the text after the verb, as written
    std::vector<SimCommand> inner;   // the command a "try" runs
};

struct Selector {
    std::string kind;   // name, tag, component, handler, text
    std::string value;
    int nth = 1;
};

// The target of set and expect: SELECTOR.COMPONENT.FIELD.
struct FieldPath {
    Selector selector;
    std::string component;
    std::string field;
};

// Splits a line into words; quotes stay in the words. Fails on an open quote.
std::optional<std::vector<std::string>> splitWords(std::string_view line, std::string& error);
std::string unquote(std::string_view word);
std::optional<Selector> parseSelector(std::string_view word, std::string& error);
std::optional<FieldPath> parseFieldPath(std::string_view word, std::string& error);
// The text after the first `count` words, as written (trailing blanks dropped).
std::string textAfterWords(std::string_view text, std::size_t count);

// What a script may ask for; anything beyond is a malformed script.
constexpr std::size_t kLongestScriptLine = 4096;  // bytes
constexpr std::size_t kDeepestTry = 8;            // "try" words at the start of a line
constexpr long long kMostFrameSteps = 100000000;  // in one frame or wait command
constexpr double kShortestFrame = 1e-6;           // seconds, for dt
constexpr double kLongestFrame = 3600;
constexpr double kDefaultFrame = 1.0 / 60;

// The frame steps of `dt` seconds that `wait seconds` runs: enough to cover
// that time. Nothing when they are more than kMostFrameSteps.
std::optional<long long> waitSteps(double seconds, double dt);

// Parses and checks a whole script; a malformed line gives its number and why.
struct SimScript {
    std::vector<SimCommand> commands;
    int errorLine = 0;
    std::string error;
    bool ok() const { return error.empty(); }
};
SimScript parseSimScript(std::string_view text);

}  // namespace engine

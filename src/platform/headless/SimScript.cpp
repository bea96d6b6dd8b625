/*
 * Turns script text into a list of checked commands, or stops at the first bad line with its
 * number and the reason. parseSimScript cuts the text into lines, parseCommand builds a command
 * from each, and checkCommand judges it by its verb. One frame length, dt, is carried through the
 * checks from line to line, because a frame command can change it and a later wait is measured
 * against it. Words keep their quotes and escapes, so the selector and KEY=VALUE parsers can still
 * tell a quoted character from a separator; unquote strips them when the value is taken.
 */
#include "platform/headless/SimScript.h"

#include "platform/CivilTime.h"
#include "platform/Numbers.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <set>

namespace engine {

// Quotes may open in the middle of a word, so name="Big Train".Door.open is one word. A blank or
// comment line gives an empty list, which is different from the nullopt of a failure.
std::optional<std::vector<std::string>> splitWords(std::string_view line, std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        // This is tested only where a word starts, so the # in name=Car#2 stays part of the word.
        if (line[i] == '#') break;  // a comment runs to the end of the line
        std::string word;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
            char c = line[i];
            // An escaped quote or backslash is copied as a pair, so that \" does not end the
            // quoted part. A backslash before another character is copied like plain text.
            if (quoted && c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += c;
                word += line[i + 1];
                i += 2;
                continue;
            }
            if (c == '"') quoted = !quoted;
            word += c;
            ++i;
        }
        // Inside quotes blanks do not end the word, so quoted can still be true here only when the
        // line ran out.
        if (quoted) {
            error = "a quote is not closed";
            return std::nullopt;
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Drops the quotes wherever they stand and, inside them, the backslash before the next character:
// "a\"b"c becomes a"bc. Outside quotes a backslash is kept as it is.
std::string unquote(std::string_view word) {
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        if (quoted && c == '\\' && i + 1 < word.size()) {
            out += word[++i];
        } else if (c == '"') {
            quoted = !quoted;
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// The whole text must be the number: 12x, an empty text, a leading + or blank, and a value too big
// for long long all fail. After a failure out may be unset or hold a partial result (12 for 12x),
// so callers test the return value before they read it.
bool wholeNumber(std::string_view text, long long& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool realNumber(std::string_view text, double& out) {
    auto number = parseDouble(text);
    if (number) out = *number;
    return number.has_value();
}

// Coordinates reach the game as floats.
bool floatNumber(std::string_view text) { return parseFloat(text).has_value(); }

// Where the last '.' outside quotes is, or npos.
std::size_t lastDot(std::string_view text) {
    bool quoted = false;
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the escaped character as well, so an escaped quote does not flip the quoted state.
        if (quoted && text[i] == '\\') {
            ++i;
            continue;
        }
        if (text[i] == '"') quoted = !quoted;
        else if (text[i] == '.' && !quoted) found = i;
    }
    return found;
}

}  // namespace

// Cuts at the first =, so the value may hold more of them. name=Car#2 gives kind name, value Car
// and nth 2; without #K, nth keeps its default of 1.
std::optional<Selector> parseSelector(std::string_view word, std::string& error) {
    std::size_t equals = word.find('=');
    if (equals == std::string_view::npos) {
        error = "a selector is KIND=VALUE (name, tag, component, handler or text), not \"" + std::string(word) + "\"";
        return std::nullopt;
    }
    Selector s;
    s.kind = std::string(word.substr(0, equals));
    static const std::set<std::string> kinds = {"name", "tag", "component", "handler", "text"};
    if (!kinds.count(s.kind)) {
        error = "unknown selector kind \"" + s.kind + "\" (name, tag, component, handler, text)";
        return std::nullopt;
    }
    std::string_view value = word.substr(equals + 1);
    std::string_view nth;
    if (!value.empty() && value.front() == '"') {
        std::size_t close = 1;
        while (close < value.size() && value[close] != '"') close += value[close] == '\\' ? 2 : 1;
        // The scan steps two over a backslash, so a value that ends in one can carry close past
        // the end; hence >= and not ==.
        if (close >= value.size()) {
            error = "a quote is not closed";
            return std::nullopt;
        }
        // Both quotes are passed along, because unquote resolves escapes only between them.
        s.value = unquote(value.substr(0, close + 1));
        std::string_view after = value.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != '#') {
                error = "after a quoted selector value only #K may follow";
                return std::nullopt;
            }
            nth = after.substr(1);
        }
    } else {
        // An unquoted value ends at its first #. With no #, hash is npos and substr takes the
        // whole value.
        std::size_t hash = value.find('#');
        s.value = std::string(value.substr(0, hash));
        if (hash != std::string_view::npos) nth = value.substr(hash + 1);
    }
    if (s.value.empty()) {
        error = "the selector " + s.kind + "= has no value";
        return std::nullopt;
    }
    if (!nth.empty() || word.find('#') != std::string_view::npos) {
        long long k;
        if (!wholeNumber(nth, k) || k < 1 || k > 1000000) {
            error = "#K must be a whole number from 1";
            return std::nullopt;
        }
        s.nth = int(k);
    }
    return s;
}

// Works from the right, so only the last two dots outside quotes separate parts and the selector
// may hold dots itself: name=a.b.Door.open gives field open, component Door and selector name=a.b.
// A bad selector reports parseSelector's own error.
std::optional<FieldPath> parseFieldPath(std::string_view word, std::string& error) {
    std::size_t fieldDot = lastDot(word);
    if (fieldDot == std::string_view::npos) {
        error = "expected SELECTOR.COMPONENT.FIELD";
        return std::nullopt;
    }
    std::size_t componentDot = lastDot(word.substr(0, fieldDot));
    if (componentDot == std::string_view::npos) {
        error = "expected SELECTOR.COMPONENT.FIELD";
        return std::nullopt;
    }
    FieldPath path;
    path.field = std::string(word.substr(fieldDot + 1));
    path.component = std::string(word.substr(componentDot + 1, fieldDot - componentDot - 1));
    if (path.field.empty() || path.component.empty()) {
        error = "expected SELECTOR.COMPONENT.FIELD";
        return std::nullopt;
    }
    auto selector = parseSelector(word.substr(0, componentDot), error);
    if (!selector) return std::nullopt;
    path.selector = *selector;
    return path;
}

namespace {

using Words = std::vector<std::string>;

// Splits at the first = and unquotes only the value. An empty key is refused, but an empty value
// passes, so callers that need one must test for it.
bool keyValue(const std::string& word, std::string& key, std::string& value) {
    std::size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = word.substr(0, eq);
    value = unquote(word.substr(eq + 1));
    return true;
}

// As in the other check functions here, nullopt means the words are fine and a string is the
// complaint. The parsed values are dropped: the command keeps its words, and this only proves that
// they can be read.
std::optional<std::string> checkDevice(const Words& words) {
    if (words.empty()) return "device needs KEY=VALUE settings";
    for (const auto& w : words) {
        std::string key, value;
        if (!keyValue(w, key, value)) return "device settings are KEY=VALUE, not \"" + w + "\"";
        long long n;
        double d;
        if (key == "platform") {
            if (value != "android" && value != "ios" && value != "editor" && value != "other")
                return "platform must be android, ios, editor or other";
        } else if (key == "language") {
            if (value.empty()) return "language needs a name or code";
        } else if (key == "online") {
            if (value != "0" && value != "1") return "online must be 1 or 0";
        } else if (key == "heading") {
            if (!realNumber(value, d)) return "heading must be a number of degrees";
        } else if (key == "now") {
            if (!parseCivil(value)) return "now must be a local date-time YYYY-MM-DDTHH:MM:SS";
        } else if (key == "tz") {
            if (!parseUtcOffset(value)) return "tz must be +HH:MM or -HH:MM";
        } else if (key == "screen") {
            // 1280x720 is cut at the first x into 1280 and 720. A missing side fails as an empty
            // number, and a second x fails as part of the height. The || order matters: w and h
            // are compared only once both have been read.
            std::size_t x = value.find('x');
            long long w, h;
            if (x == std::string::npos || !wholeNumber(std::string_view(value).substr(0, x), w) ||
                !wholeNumber(std::string_view(value).substr(x + 1), h) || w < 1 || h < 1 || w > 100000 || h > 100000)
                return "screen must be WxH in pixels";
        } else if (key == "seed") {
            if (!wholeNumber(value, n) || n < 0) return "seed must be a whole number";
        } else {
            return "unknown device key \"" + key + "\" (platform, language, online, heading, now, tz, screen, seed)";
        }
    }
    return std::nullopt;
}

std::optional<std::string> checkSelectorOnly(const Words& words, const char* verb) {
    std::string error;
    if (words.size() != 1) return std::string(verb) + " takes one SELECTOR";
    if (!parseSelector(words[0], error)) return error;
    return std::nullopt;
}

// A value for set or expect is JSON when it reads as JSON, else a bare word;
// a JSON number beyond a double's range is neither.
std::optional<std::string> checkValue(const std::string& text) {
    // Parsed only to see which exception comes. A number such as 1e999 throws out_of_range and is
    // refused, while a bare word throws another JSON exception and is let through. out_of_range
    // derives from the library's exception class, so it has to be caught first.
    try {
        const auto parsed = nlohmann::json::parse(text);
        (void)parsed;
    } catch (const nlohmann::json::out_of_range&) {
        return "a number in the value is too large";
    } catch (const nlohmann::json::exception&) {
    }
    return std::nullopt;
}

// `dt` is the frame length the runner will have when it reaches the command.
std::optional<std::string> checkCommand(const SimCommand& c, double& dt) {
    const Words& w = c.words;
    std::string error;
    long long n;
    double d;
    if (c.verb == "device") return checkDevice(w);
    if (c.verb == "prefs") {
        // Handled before the general test below, which wants at least three words and would refuse
        // prefs file PATH.
        if (w.size() >= 1 && w[0] == "file") {
            if (w.size() != 2) return "prefs file takes one PATH";
            return std::nullopt;
        }
        // Text may have more than one word after its KEY, so only the lower limit is shared; the
        // int branch demands exactly three words.
        if (w.size() < 3 || (w[0] != "int" && w[0] != "text"))
            return "prefs int KEY VALUE, prefs text KEY VALUE or prefs file PATH";
        if (w[0] == "int") {
            if (w.size() != 3 || !wholeNumber(w[2], n) || n < INT32_MIN || n > INT32_MAX)
                return "prefs int takes a KEY and a 32-bit whole number";
        }
        return std::nullopt;
    }
    if (c.verb == "boot") return w.size() <= 1 ? std::nullopt : std::optional<std::string>("boot takes at most a SCENE");
    if (c.verb == "frame") {
        bool seenCount = false;
        // The count and dt= may come in either order. A second count falls through to the error,
        // so frame 5 6 is refused, while of several dt= the last one counts.
        for (const auto& word : w) {
            if (word.rfind("dt=", 0) == 0) {
                if (!realNumber(word.substr(3), d) || d < kShortestFrame || d > kLongestFrame)
                    return "dt must be a number of seconds from " + formatDouble(kShortestFrame) + " to " +
                           formatDouble(kLongestFrame);
                // Written to the caller's variable, so it holds for the lines that follow: after
                // frame dt=0.5, a wait 1 is checked as 2 steps.
                dt = d;
            } else if (!seenCount && wholeNumber(word, n) && n >= 0 && n <= kMostFrameSteps) {
                seenCount = true;
            } else {
                return "frame takes [N] [dt=S]";
            }
        }
        return std::nullopt;
    }
    if (c.verb == "wait") {
        if (w.size() != 1 || !realNumber(w[0], d) || d < 0) return "wait takes a number of seconds";
        // The limit is on steps, not seconds: with a dt of 0.000001, wait 100 just fits the
        // 100000000 steps and wait 101 does not. The same wait passes at the default frame length.
        if (!waitSteps(d, dt))
            return "wait " + w[0] + " needs more than " + std::to_string(kMostFrameSteps) + " frame steps of " +
                   formatDouble(dt) + " s";
        return std::nullopt;
    }
    if (c.verb == "tap" || c.verb == "press" || c.verb == "release") return checkSelectorOnly(w, c.verb.c_str());
    if (c.verb == "pointer") {
        if (w.size() == 1 && w[0] == "up") return std::nullopt;
        if (w.size() == 3 && (w[0] == "down" || w[0] == "move") && floatNumber(w[1]) && floatNumber(w[2]))
            return std::nullopt;
        return "pointer down X Y, pointer move X Y or pointer up";
    }
    if (c.verb == "ads") {
        if (w.empty()) return "ads needs KEY=VALUE settings";
        for (const auto& word : w) {
            std::string key, value;
            if (!keyValue(word, key, value) || (key != "fill" && key != "reward" && key != "show"))
                return "ads settings are fill=, reward= and show=";
            if (value != "0" && value != "1") return "ads " + key + " must be 1 or 0";
        }
        return std::nullopt;
    }
    if (c.verb == "place") {
        // Demands at least one coordinate besides the selector; the loop below takes them in any
        // order.
        if (w.size() < 2) return "place SELECTOR [x=X] [y=Y] [z=Z]";
        if (!parseSelector(w[0], error)) return error;
        for (std::size_t i = 1; i < w.size(); ++i) {
            std::string key, value;
            if (!keyValue(w[i], key, value) || (key != "x" && key != "y" && key != "z") || !floatNumber(value))
                return "place takes x=, y= and z= numbers";
        }
        return std::nullopt;
    }
    if (c.verb == "set") {
        if (w.size() < 2) return "set SELECTOR.COMPONENT.FIELD VALUE";
        if (!parseFieldPath(w[0], error)) return error;
        // The value is taken from the raw text and not from the words, because JSON may hold
        // blanks: [1, 2] is two words but one value. The 1 skips the field path.
        return checkValue(textAfterWords(c.rest, 1));
    }
    if (c.verb == "dump") {
        if (w.size() != 1) return "dump SELECTOR, dump prefs or dump scene";
        // These two plain words must be tested before parseSelector, which refuses a word without
        // an =.
        if (w[0] == "prefs" || w[0] == "scene") return std::nullopt;
        if (!parseSelector(w[0], error)) return error;
        return std::nullopt;
    }
    if (c.verb == "expect") {
        if (w.size() == 2 && w[0] == "log") {
            // The length test makes sure that the first and last quotes are two characters and not
            // the same one.
            if (w[1].size() < 2 || w[1].front() != '"' || w[1].back() != '"') return "expect log takes a quoted \"TEXT\"";
            return std::nullopt;
        }
        if (w.size() < 3) return "expect SELECTOR.COMPONENT.FIELD OP VALUE or expect log \"TEXT\"";
        if (!parseFieldPath(w[0], error)) return error;
        static const std::set<std::string> ops = {"==", "!=", "<", "<=", ">", ">=", "~="};
        if (!ops.count(w[1])) return "unknown comparison \"" + w[1] + "\" (==, !=, <, <=, >, >=, ~=)";
        // Skips two words, the field path and the comparison, and takes the rest as the value.
        return checkValue(textAfterWords(c.rest, 2));
    }
    if (c.verb == "quit" || c.verb == "kill") {
        return w.empty() ? std::nullopt : std::optional<std::string>(c.verb + " takes nothing");
    }
    if (c.verb == "try") {
        if (c.inner.empty()) return "try needs a command";
        // The inner command is checked by the same rules and with the same dt, so try frame dt=0.1
        // also changes the frame length for later lines. The recursion is bounded, since
        // parseCommand limits the depth of try.
        return checkCommand(c.inner.front(), dt);
    }
    return "unknown command \"" + c.verb + "\"";
}

}  // namespace

// Walks the raw line with the same idea of quotes as splitWords, so a count of words means the
// same place in both. When the line has fewer words the result is empty.
std::string textAfterWords(std::string_view line, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < count; ++k) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            if (quoted && line[i] == '\\') ++i;
            else if (line[i] == '"') quoted = !quoted;
            ++i;
        }
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // A backslash at the very end of an open quote moves i one past the end, where substr would
    // throw; min keeps it in range.
    std::string rest(line.substr(std::min(i, line.size())));
    bool quoted = false;
    // Cuts off a trailing comment. A # counts only outside quotes and at the start or after a
    // blank: 5 # note becomes 5 once the blanks are trimmed, while a#b stays whole.
    for (std::size_t k = 0; k < rest.size(); ++k) {
        if (quoted && rest[k] == '\\') {
            ++k;
            continue;
        }
        if (rest[k] == '"') quoted = !quoted;
        else if (!quoted && rest[k] == '#' && (k == 0 || rest[k - 1] == ' ' || rest[k - 1] == '\t')) {
            rest.resize(k);
            break;
        }
    }
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
    return rest;
}

namespace {

// A line is split once, however many "try" it starts with: each "try" takes
// the words after it, and their number is bounded, so a line costs time and
// memory in proportion to its length.
bool parseCommand(std::string_view line, int number, SimCommand& out, std::string& error) {
    // Tested before the line is split, so an overlong line costs no further work.
    if (line.size() > kLongestScriptLine) {
        error = "a line may hold at most " + std::to_string(kLongestScriptLine) + " bytes";
        return false;
    }
    auto words = splitWords(line, error);
    if (!words) return false;
    // Success with out untouched: its empty verb tells parseSimScript that there is nothing to run
    // on this line.
    if (words->empty()) return true;
    std::size_t tries = 0;
    while (tries < words->size() && (*words)[tries] == "try") ++tries;
    if (tries > kDeepestTry) {
        error = "try may be nested at most " + std::to_string(kDeepestTry) + " deep";
        return false;
    }
    // From the innermost command out to the line's first word.
    std::optional<SimCommand> command;
    // The decrement sits in the condition, so the body sees the index of the innermost verb first
    // and 0 last: for try try boot it runs with 2, 1, 0. The min covers a line of nothing but try,
    // where the last try becomes a command with no inner one, which checkCommand then refuses.
    for (std::size_t first = std::min(tries, words->size() - 1) + 1; first-- > 0;) {
        SimCommand c;
        c.line = number;
        c.verb = (*words)[first];
        c.words.assign(words->begin() + std::ptrdiff_t(first) + 1, words->end());
        c.rest = textAfterWords(line, first + 1);
        // Wraps the command built in the previous pass, so inner holds at most one element. This
        // must come before command is overwritten.
        if (command) c.inner.push_back(std::move(*command));
        command = std::move(c);
    }
    out = std::move(*command);
    return true;
}

}  // namespace

// Rounds up to whole frames: 0.06 s at 1/60 s is 3.6 frames, so 4 steps. The small 1e-9 absorbs
// rounding in the division, so that a quotient of 3.0000000000000004 gives 3 steps and not 4.
std::optional<long long> waitSteps(double seconds, double dt) {
    const double steps = std::ceil(seconds / dt - 1e-9);
    // Written as a negated <= so that a NaN also ends here. It also guards the cast below, which
    // needs a value that fits a long long.
    if (!(steps <= double(kMostFrameSteps))) return std::nullopt;
    return steps < 0 ? 0 : (long long)steps;
}

// Stops at the first bad line. The commands before it stay in the list, so callers must ask ok()
// before they run anything.
SimScript parseSimScript(std::string_view text) {
    SimScript script;
    double dt = kDefaultFrame;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Blank and comment lines are counted too, so that errorLine matches the line in the
        // script as written.
        ++number;
        SimCommand command;
        std::string error;
        if (!parseCommand(line, number, command, error)) {
            script.errorLine = number;
            script.error = error;
            return script;
        }
        if (!command.verb.empty()) {
            // dt is passed by reference and lives across the loop, which is why the lines must be
            // checked in script order.
            if (auto bad = checkCommand(command, dt)) {
                script.errorLine = number;
                script.error = *bad;
                return script;
            }
            script.commands.push_back(std::move(command));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return script;
}

}  // namespace engine

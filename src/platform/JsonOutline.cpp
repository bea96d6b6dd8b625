/*
 * Reads JSON text in one forward pass, for callers that want less than a full parse or a faster
 * one. A Scanner holds the text and a reading point, and its grammar methods either just check a
 * value or also build it as nlohmann::json. outlineJson records where the members of the top
 * object lie, readJsonQuickly builds the whole value, and JsonPull lets a caller walk the text
 * step by step, starting a short-lived Scanner at its own position for each value. The quick
 * number reader declines some valid numbers, so a failure there does not prove the text malformed.
 */
#include "platform/JsonOutline.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine {

namespace {

// Deep enough for any asset; deeper texts are left to the full parser.
constexpr int kMaxDepth = 256;

// A cursor over text it does not own, so the text must outlive it. Methods that return false leave
// the reading point wherever they stopped and may have filled part of their output; nothing
// rewinds, so callers drop the scanner and the result.
class Scanner {
public:
    explicit Scanner(std::string_view text, std::size_t at = 0) : text_(text), at_(at) {}
    std::size_t at() const { return at_; }

    // One value of the text, of any kind, as the outline checks it.
    bool anyValue() { return value(0); }
    // Goes through buildNumber, so it declines the same numbers: one with 16 significant digits
    // fails here although anyValue accepts it.
    bool quickNumber(double& out) {
        nlohmann::json number;
        if (!buildNumber(number)) return false;
        out = number.get<double>();
        return true;
    }
    // The quote is tested first because string() steps over its first character unseen.
    bool quickString(std::string& out) { return peek() == '"' && string(&out); }
    void skipSpace() { space(); }

    // A top value that is not an object can still be well formed; it just yields no members.
    bool document(std::string_view section, JsonOutline& out) {
        space();
        if (peek() == '{') {
            if (!object(0, &out.members, section, &out.inner)) return false;
        } else if (!value(0)) {
            return false;
        }
        space();
        // Anything but white space after the value makes the whole text fail.
        return at_ == text_.size();
    }

    bool wholeValue(nlohmann::json& out) {
        space();
        if (!build(0, out)) return false;
        space();
        return at_ == text_.size();
    }

private:
    // The end of the text reads as a zero character, which starts no token, so callers can compare
    // without testing for the end first.
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool done() const { return at_ >= text_.size(); }

    void space() {
        while (!done()) {
            const char c = text_[at_];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
            ++at_;
        }
    }

    bool literal(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    bool value(int depth) {
        // Nested values recurse, so this bounds the call stack. The top value has depth 0.
        if (depth > kMaxDepth) return false;
        switch (peek()) {
            case '{': return object(depth, nullptr, {}, nullptr);
            case '[': return array(depth);
            case '"': return string(nullptr);
            case 't': return literal("true");
            case 'f': return literal("false");
            case 'n': return literal("null");
            default: return number();
        }
    }

    // Collects the members when `members` is given, and those of the value
    // of a member named `section` into `inner`.
    bool object(int depth, std::vector<JsonMember>* members, std::string_view section,
                std::vector<JsonMember>* inner) {
        std::string key;
        return eachMember(members ? &key : nullptr, [&] {
            const std::size_t begin = at_;
            if (members && key == section && peek() == '{') {
                inner->clear();
                if (!object(depth + 1, inner, {}, nullptr)) return false;
            } else if (!value(depth + 1)) {
                return false;
            }
            // The two positions enclose the value without the space around it: in {"a": 12} they
            // are 6 and 8. A key given twice is listed twice, in text order.
            if (members) members->push_back({key, begin, at_});
            return true;
        });
    }

    bool array(int depth) {
        return eachElement([&] { return value(depth + 1); });
    }

    // The object at the reading point, each member's value read by `value`
    // (its key decoded into `key` first, when given).
    template <class Value>
    bool eachMember(std::string* key, Value&& value) {
        ++at_;  // {
        space();
        if (peek() == '}') return ++at_, true;
        for (;;) {
            space();
            if (peek() != '"') return false;
            if (key) key->clear();
            // string() appends, hence the clear() before it; without it each key would start with
            // the one before.
            if (!string(key)) return false;
            space();
            if (peek() != ':') return false;
            ++at_;
            space();
            if (!value()) return false;
            space();
            if (peek() == ',') {
                // Back at the top of the loop a key is required, so a comma just before the
                // closing brace fails.
                ++at_;
                continue;
            }
            if (peek() != '}') return false;
            ++at_;
            return true;
        }
    }

    template <class Value>
    bool eachElement(Value&& value) {
        ++at_;  // [
        space();
        if (peek() == ']') return ++at_, true;
        for (;;) {
            space();
            if (!value()) return false;
            space();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            if (peek() != ']') return false;
            ++at_;
            return true;
        }
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool hex4(unsigned& out) {
        if (at_ + 4 > text_.size()) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hex(text_[at_++]);
            if (h < 0) return false;
            out = out * 16 + unsigned(h);
        }
        return true;
    }

    // Splits the code point into groups of six bits behind a lead byte: 0x20AC becomes E2 82 AC.
    static void appendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    bool escape(std::string* out) {
        if (done()) return false;
        const char c = text_[at_++];
        unsigned cp = 0;
        switch (c) {
            case '"': case '\\': case '/': cp = unsigned(c); break;
            case 'b': cp = '\b'; break;
            case 'f': cp = '\f'; break;
            case 'n': cp = '\n'; break;
            case 'r': cp = '\r'; break;
            case 't': cp = '\t'; break;
            case 'u': {
                if (!hex4(cp)) return false;
                // The second half of a surrogate pair cannot stand first; a first half must be
                // followed at once by an escaped second half.
                if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned low = 0;
                    if (!literal("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                break;
            }
            default: return false;
        }
        if (out) appendUtf8(*out, cp);
        return true;
    }

    // One UTF-8 sequence after its lead byte, shortest form, no surrogates.
    bool utf8(unsigned char lead) {
        int more;
        // The bounds apply to the second byte, where the special cases show: after E0 a byte below
        // A0 would be an overlong form, after ED one above 9F a surrogate, after F4 one above 8F a
        // code point past 10FFFF. The loop then returns to the plain range for the remaining
        // bytes.
        unsigned low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) more = 1;
        else if (lead == 0xE0) more = 2, low = 0xA0;
        else if (lead >= 0xE1 && lead <= 0xEC) more = 2;
        else if (lead == 0xED) more = 2, high = 0x9F;
        else if (lead >= 0xEE && lead <= 0xEF) more = 2;
        else if (lead == 0xF0) more = 3, low = 0x90;
        else if (lead >= 0xF1 && lead <= 0xF3) more = 3;
        else if (lead == 0xF4) more = 3, high = 0x8F;
        else return false;
        for (int i = 0; i < more; ++i, low = 0x80, high = 0xBF) {
            if (done()) return false;
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c < low || c > high) return false;
            ++at_;
        }
        return true;
    }

    // Expects to stand on the opening quote and ends behind the closing one. Decoded text is
    // appended to `out`; with null the string is checked just as strictly but not kept.
    bool string(std::string* out) {
        ++at_;  // "
        while (!done()) {
            // Most of a string is plain ASCII: pass over it in one go.
            const std::size_t from = at_;
            while (at_ < text_.size()) {
                const auto c = static_cast<unsigned char>(text_[at_]);
                if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
                ++at_;
            }
            if (out) out->append(text_.substr(from, at_ - from));
            if (done()) break;
            const auto c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!escape(out)) return false;
            } else {
                // The lead byte is already taken, so the copy starts one back and covers the whole
                // sequence once it has proved valid.
                const std::size_t lead = at_ - 1;
                if (!utf8(c)) return false;
                if (out) out->append(text_.substr(lead, at_ - lead));
            }
        }
        return false;
    }

    bool digits() {
        const std::size_t from = at_;
        while (!done() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        return at_ > from;
    }

    bool number() {
        const std::size_t from = at_;
        if (peek() == '-') ++at_;
        long magnitude = 0;  // at least the number's count of digits before the point
        // A leading zero stands alone: in 012 the number ends after the 0, and the caller then
        // fails on the 1, where it expects a comma, a bracket or the end.
        if (peek() == '0') ++at_;
        else if (!digits()) return false;
        else magnitude = long(at_ - from);
        if (peek() == '.') {
            ++at_;
            if (!digits()) return false;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            const bool down = peek() == '-';
            if (peek() == '+' || peek() == '-') ++at_;
            const std::size_t exponentFrom = at_;
            if (!digits()) return false;
            long exponent = 0;
            // Stopping at six digits keeps the sum from overflowing; an exponent that long is
            // already far outside what a double can hold.
            for (std::size_t i = exponentFrom; i < at_ && exponent < 100000; ++i)
                exponent = exponent * 10 + (text_[i] - '0');
            magnitude += down ? -exponent : exponent;
        }
        // The magnitude bounds the power of ten from above, so below 300 the value surely fits and
        // strtod is spared. 1e308 gives 309, is tried and passes; 1e309 comes out infinite and is
        // refused.
        return magnitude < 300 || fitsADouble(from);
    }

    // The parser refuses a number too large for a double (one too small is
    // zero to it). Only one of some 300 digits or more can be: the parser's
    // own strtod, with its decimal point, decides.
    bool fitsADouble(std::size_t from) const {
        // strtod needs a terminated string, which a view into the text is not.
        std::string token(text_.substr(from, at_ - from));
        std::replace(token.begin(), token.end(), '.', *std::localeconv()->decimal_point);
        return std::isfinite(std::strtod(token.c_str(), nullptr));
    }


    // The value at the reading point, as nlohmann's parser would make it.
    bool build(int depth, nlohmann::json& out) {
        if (depth > kMaxDepth) return false;
        switch (peek()) {
            case '{': return buildObject(depth, out);
            case '[': return buildArray(depth, out);
            case '"': {
                std::string text;
                if (!string(&text)) return false;
                out = std::move(text);
                return true;
            }
            // The value is set before the word is checked; that does no harm, as a failed build is
            // thrown away as a whole.
            case 't': out = true; return literal("true");
            case 'f': out = false; return literal("false");
            case 'n': out = nullptr; return literal("null");
            default: return buildNumber(out);
        }
    }

    bool buildObject(int depth, nlohmann::json& out) {
        out = nlohmann::json::object();
        auto& members = out.get_ref<nlohmann::json::object_t&>();
        std::string key;
        // A key given again replaces its value, as with the parser.
        return eachMember(&key, [&] { return build(depth + 1, members[key]); });
    }

    bool buildArray(int depth, nlohmann::json& out) {
        out = nlohmann::json::array();
        auto& items = out.get_ref<nlohmann::json::array_t&>();
        // The element is built in place inside the array. The reference stays valid because the
        // array does not grow again until that element is finished.
        return eachElement([&] { return build(depth + 1, items.emplace_back()); });
    }

    // Whole numbers as nlohmann's parser keeps them (unsigned unless below
    // zero); others when exactly one rounding gives the nearest double, which
    // is then the parser's too: at most 15 digits and a power of ten that a
    // double holds exactly.
    bool buildNumber(nlohmann::json& out) {
        static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const bool negative = peek() == '-';
        if (negative) ++at_;
        std::uint64_t digits = 0;
        int count = 0, scale = 0;
        // Adds a run of digits to `digits`, counting from the first one that is not zero and
        // lowering the scale for each decimal: 0.0012 ends with digits 12, count 2 and scale -4.
        // It fails on an empty run and on the sixteenth counted digit, long before 64 bits could
        // overflow.
        auto take = [&](bool fraction) {
            const std::size_t from = at_;
            while (!done() && text_[at_] >= '0' && text_[at_] <= '9') {
                if (count > 0 || text_[at_] != '0') ++count;
                digits = digits * 10 + std::uint64_t(text_[at_] - '0');
                if (fraction) --scale;
                ++at_;
                if (count > 15) return false;
            }
            return at_ > from;
        };
        if (peek() == '0') ++at_;
        else if (!take(false)) return false;
        bool whole = true;
        if (peek() == '.') {
            ++at_;
            whole = false;
            if (!take(true)) return false;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            whole = false;
            const bool down = peek() == '-';
            if (peek() == '+' || peek() == '-') ++at_;
            int exponent = 0;
            const std::size_t from = at_;
            while (!done() && text_[at_] >= '0' && text_[at_] <= '9' && exponent < 1000)
                exponent = exponent * 10 + (text_[at_++] - '0');
            // Fails when there was no digit, or when the loop stopped at its limit with digits
            // still to come.
            if (at_ == from || (!done() && text_[at_] >= '0' && text_[at_] <= '9')) return false;
            scale += down ? -exponent : exponent;
        }
        if (whole) {
            // At most 15 digits got this far, so the signed conversion and the negation cannot
            // overflow.
            if (negative) out = -static_cast<std::int64_t>(digits);
            else out = digits;
            return true;
        }
        if (scale < -22 || scale > 22) return false;
        double value = double(digits);
        // 12.5 arrives as 125 with scale -1 and becomes 125 / 10. Dividing matters: multiplying by
        // 0.1, which no double holds exactly, would round twice.
        value = scale < 0 ? value / kPowersOfTen[-scale] : value * kPowersOfTen[scale];
        out = negative ? -value : value;
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

JsonOutline outlineJson(std::string_view text, std::string_view section) {
    JsonOutline out;
    Scanner scanner(text);
    out.wellFormed = scanner.document(section, out);
    // Drops the members collected before the error, so that no half-read outline gets out.
    if (!out.wellFormed) out = JsonOutline{};
    return out;
}

// Nothing returned means "not read this way": the text may be malformed, nested too deeply or hold
// a number that buildNumber declines. Only a full parser can tell which.
std::optional<nlohmann::json> readJsonQuickly(std::string_view text) {
    nlohmann::json value;
    Scanner scanner(text);
    if (!scanner.wholeValue(value)) return std::nullopt;
    return value;
}

// Moves past white space and keeps the new position. The methods below call it before they look at
// text_[at_], so the order of their conditions matters.
std::size_t JsonPull::at() {
    Scanner scanner(text_, at_);
    scanner.skipSpace();
    return at_ = scanner.at();
}

bool JsonPull::atEnd() { return at() == text_.size(); }

bool JsonPull::enter(char bracket) {
    if (failed_ || at() >= text_.size() || text_[at_] != bracket) return fail();
    ++at_;
    // Tells the following next() that no comma is due yet. One flag serves all levels, provided
    // next() is called at least once in every container entered: that clears it before the outer
    // container goes on.
    opened_ = true;
    return true;
}

bool JsonPull::next(char closing) {
    if (failed_ || at() >= text_.size()) return fail();
    const bool first = opened_;
    opened_ = false;
    if (text_[at_] == closing) {
        ++at_;
        // The closing bracket is a normal end and does not go through fail(), so a loop that ends
        // on false has to look at the failure state to tell the two apart.
        return false;
    }
    if (!first) {
        if (text_[at_] != ',') return fail();
        ++at_;
    }
    return true;
}

bool JsonPull::member(std::string& key) {
    if (!next('}')) return false;
    key.clear();
    if (!string(key) || at() >= text_.size() || text_[at_] != ':') return fail();
    // The position is now behind the colon. The caller must read or skip the value before asking
    // for the next member, which expects a comma or the closing brace.
    ++at_;
    return true;
}

bool JsonPull::element() { return next(']'); }

bool JsonPull::number(double& out) {
    Scanner scanner(text_, at());
    if (failed_ || !scanner.quickNumber(out)) return fail();
    // The position is taken over only on success, so a declined number leaves it at the number's
    // first character.
    at_ = scanner.at();
    return true;
}

bool JsonPull::string(std::string& out) {
    out.clear();
    Scanner scanner(text_, at());
    if (failed_ || !scanner.quickString(out)) return fail();
    at_ = scanner.at();
    return true;
}

// Passes over a value of any kind, still checking it fully. It uses the checking path, so it also
// gets past long numbers that number() declines.
bool JsonPull::skip() {
    Scanner scanner(text_, at());
    if (failed_ || !scanner.anyValue()) return fail();
    at_ = scanner.at();
    return true;
}

}  // namespace engine

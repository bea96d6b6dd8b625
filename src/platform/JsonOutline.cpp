#include "platform/JsonOutline.h"

namespace engine {

namespace {

// Deep enough for any asset; deeper texts are left to the full parser.
constexpr int kMaxDepth = 256;

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool document(std::string_view section, JsonOutline& out) {
        space();
        if (peek() == '{') {
            if (!object(0, &out.members, section, &out.inner)) return false;
        } else if (!value(0)) {
            return false;
        }
        space();
        return at_ == text_.size();
    }

private:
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
        ++at_;  // {
        space();
        if (peek() == '}') return ++at_, true;
        std::string key;
        for (;;) {
            space();
            if (peek() != '"') return false;
            key.clear();
            if (!string(members ? &key : nullptr)) return false;
            space();
            if (peek() != ':') return false;
            ++at_;
            space();
            const std::size_t begin = at_;
            if (members && key == section && peek() == '{') {
                inner->clear();
                if (!object(depth + 1, inner, {}, nullptr)) return false;
            } else if (!value(depth + 1)) {
                return false;
            }
            if (members) members->push_back({key, begin, at_});
            space();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            if (peek() != '}') return false;
            ++at_;
            return true;
        }
    }

    bool array(int depth) {
        ++at_;  // [
        space();
        if (peek() == ']') return ++at_, true;
        for (;;) {
            space();
            if (!value(depth + 1)) return false;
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
                if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned low = 0;
                    if (!literal("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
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
        if (peek() == '-') ++at_;
        if (peek() == '0') ++at_;
        else if (!digits()) return false;
        if (peek() == '.') {
            ++at_;
            if (!digits()) return false;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (peek() == '+' || peek() == '-') ++at_;
            if (!digits()) return false;
        }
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
    if (!out.wellFormed) out = JsonOutline{};
    return out;
}

}  // namespace engine

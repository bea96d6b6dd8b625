#include "platform/Picture.h"

#include <algorithm>
#include <cstdint>

namespace engine {

Rect Rect::united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    float x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    float x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<unsigned> parseColour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') digit = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f') digit = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = unsigned(c - 'A' + 10);
        else return std::nullopt;
        value = value * 16 + digit;
    }
    return text.size() == 7 ? (value << 8) | 0xFFu : value;
}

float textWidth(const std::string& utf8, float size) {
    float width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        width += length == 1 ? 0.55f * size : size;
        i += length;
    }
    return width;
}

namespace {

bool isNumber(const nlohmann::json& j) { return j.is_number(); }

bool numbers(const nlohmann::json& j, std::size_t count) {
    return j.is_array() && j.size() == count && std::all_of(j.begin(), j.end(), isNumber);
}

bool points(const nlohmann::json& j, std::size_t atLeast) {
    return j.is_array() && j.size() >= atLeast &&
           std::all_of(j.begin(), j.end(), [](const auto& p) { return numbers(p, 2); });
}

Rect pointsBox(const nlohmann::json& pts, float pad) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& p : pts) {
        float x = p[0].get<float>(), y = p[1].get<float>();
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

std::optional<std::string> checkColours(const nlohmann::json& shape) {
    for (const char* key : {"fill", "outline", "color"}) {
        if (!shape.contains(key)) continue;
        const auto& c = shape[key];
        if (!c.is_string() || !parseColour(c.get<std::string>()))
            return std::string("\"") + key + "\" must be a colour like \"#RRGGBB\" or \"#RRGGBBAA\"";
    }
    if (shape.contains("width") && !shape["width"].is_number()) return "\"width\" must be a number";
    return std::nullopt;
}

// The box of one shape, or a message saying what is wrong with it.
std::optional<std::string> shapeBox(const nlohmann::json& shape, Rect& box) {
    if (!shape.is_object()) return "a shape must be an object";
    if (auto bad = checkColours(shape)) return bad;
    if (shape.contains("rect")) {
        const auto& r = shape["rect"];
        if (!numbers(r, 4)) return "\"rect\" must be [x, y, w, h]";
        box = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        if (shape.contains("radius") && !shape["radius"].is_number()) return "\"radius\" must be a number";
    } else if (shape.contains("circle")) {
        const auto& c = shape["circle"];
        if (!numbers(c, 3)) return "\"circle\" must be [cx, cy, r]";
        float r = c[2].get<float>();
        box = {c[0].get<float>() - r, c[1].get<float>() - r, 2 * r, 2 * r};
    } else if (shape.contains("ellipse")) {
        const auto& e = shape["ellipse"];
        if (!numbers(e, 4)) return "\"ellipse\" must be [cx, cy, rx, ry]";
        float rx = e[2].get<float>(), ry = e[3].get<float>();
        box = {e[0].get<float>() - rx, e[1].get<float>() - ry, 2 * rx, 2 * ry};
    } else if (shape.contains("polygon")) {
        if (!points(shape["polygon"], 3)) return "\"polygon\" must be a list of at least three [x, y] points";
        box = pointsBox(shape["polygon"], 0);
    } else if (shape.contains("line")) {
        if (!points(shape["line"], 2)) return "\"line\" must be a list of at least two [x, y] points";
        box = pointsBox(shape["line"], shape.value("width", 1.0f) / 2);
    } else if (shape.contains("text")) {
        if (!shape["text"].is_string()) return "\"text\" must be a text";
        if (shape.contains("at") && !numbers(shape["at"], 2)) return "\"at\" must be [x, y]";
        if (shape.contains("size") && !shape["size"].is_number()) return "\"size\" must be a number";
        std::string align = shape.value("align", std::string("center"));
        if (align != "center" && align != "left" && align != "right")
            return "\"align\" must be \"center\", \"left\" or \"right\"";
        float size = shape.value("size", 24.0f);
        float w = textWidth(shape["text"].get<std::string>(), size);
        float x = shape.contains("at") ? shape["at"][0].get<float>() : 0;
        float y = shape.contains("at") ? shape["at"][1].get<float>() : 0;
        float left = align == "left" ? x : align == "right" ? x - w : x - w / 2;
        box = {left, y - size / 2, w, size};
    } else if (shape.contains("picture")) {
        if (!shape["picture"].is_string()) return "\"picture\" must name a picture";
        if (shape.contains("at") && !numbers(shape["at"], 2)) return "\"at\" must be [x, y]";
        if (shape.contains("scale") && !shape["scale"].is_number()) return "\"scale\" must be a number";
        box = {};  // known once the library is complete
    } else {
        return "unknown shape (expected rect, circle, ellipse, polygon, line, text or picture)";
    }
    return std::nullopt;
}

// The box around a picture's shapes, or what is wrong with them.
std::optional<std::string> checkPicture(const nlohmann::json& json, Rect& bounds) {
    if (!json.is_object()) return "a picture must be an object with \"shapes\"";
    if (!json.contains("shapes") || !json["shapes"].is_array()) return "a picture needs a \"shapes\" list";
    const nlohmann::json& shapes = json["shapes"];
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        Rect box;
        if (auto bad = shapeBox(shapes[i], box)) return "shape " + std::to_string(i) + ": " + *bad;
        bounds = bounds.united(box);
    }
    if (json.contains("size")) {
        if (!numbers(json["size"], 2)) return "\"size\" must be [w, h]";
        float w = json["size"][0].get<float>(), h = json["size"][1].get<float>();
        bounds = {-w / 2, -h / 2, w, h};
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> parsePicture(const nlohmann::json& json, PictureDesc& out) {
    Rect bounds;
    if (auto bad = checkPicture(json, bounds)) return bad;
    out.shapes = json["shapes"];
    out.bounds = bounds;
    return std::nullopt;
}

std::optional<std::string> parsePicture(nlohmann::json&& json, PictureDesc& out) {
    Rect bounds;
    if (auto bad = checkPicture(json, bounds)) return bad;
    out.shapes = std::move(json["shapes"]);
    out.bounds = bounds;
    return std::nullopt;
}

}  // namespace engine

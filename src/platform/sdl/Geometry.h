#pragma once
// Plane geometry for drawing: points, the affine maps that carry a picture's
// units to the world and the world to the screen, and colours packed as
// 0xRRGGBBAA (the way parseColour reads them).
#include <cmath>
#include <cstdint>

namespace engine {

struct Point {
    float x = 0;
    float y = 0;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }
inline float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline float cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
inline float length(Point a) { return std::sqrt(dot(a, a)); }

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The map that applies `inner` first, then this one.
    Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,   a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    // How many output units one input unit becomes, on average over directions.
    float meanScale() const { return std::sqrt(std::abs(determinant())); }
    // The length an upright input unit becomes (text sizes are heights).
    float verticalScale() const { return std::hypot(c, d); }

    static Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise, in degrees.
    static Affine rotation(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

// ---- colours, 0xRRGGBBAA ----

using Rgba = std::uint32_t;

inline std::uint8_t red(Rgba c) { return std::uint8_t(c >> 24); }
inline std::uint8_t green(Rgba c) { return std::uint8_t(c >> 16); }
inline std::uint8_t blue(Rgba c) { return std::uint8_t(c >> 8); }
inline std::uint8_t alpha(Rgba c) { return std::uint8_t(c); }
inline Rgba rgba(unsigned r, unsigned g, unsigned b, unsigned a) { return (r << 24) | (g << 16) | (b << 8) | a; }

// Channel by channel, as a tint multiplies a picture's colours.
inline Rgba multiply(Rgba x, Rgba y) {
    auto m = [](unsigned p, unsigned q) { return (p * q + 127) / 255; };
    return rgba(m(red(x), red(y)), m(green(x), green(y)), m(blue(x), blue(y)), m(alpha(x), alpha(y)));
}

inline Rgba withAlphaScaled(Rgba c, float factor) {
    float a = float(alpha(c)) * factor;
    unsigned scaled = a <= 0 ? 0u : a >= 255 ? 255u : unsigned(a + 0.5f);
    return (c & 0xFFFFFF00u) | scaled;
}

}  // namespace engine

#pragma once
// A position, scale or displacement: x to the right, y up, z into the screen
// (larger z lies further back).

namespace engine {

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

// Component-wise product and quotient, as a parent's scale applies to its children.
inline Vec3 scaled(Vec3 v, Vec3 s) { return {v.x * s.x, v.y * s.y, v.z * s.z}; }
inline Vec3 unscaled(Vec3 v, Vec3 s) {
    // A zero scale flattens that axis; a child placed on it keeps a zero offset there.
    auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {divide(v.x, s.x), divide(v.y, s.y), divide(v.z, s.z)};
}

}  // namespace engine

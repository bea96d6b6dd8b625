#pragma once
// A position, scale or displacement: x to the right, y up, z into the screen
// (larger z lies further back).
#include <cstdint>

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

// The three axes in the lanes of one vector register, for the steps taken for
// many objects in every frame: each lane does the very operation the
// functions above do on its axis, so the answers are the same to the bit, in
// one instruction for all three instead of one each. (Where the target has
// no vector registers the compiler does the lanes one by one.)
namespace lanes {

using Floats = float __attribute__((vector_size(16)));
using Masks = std::int32_t __attribute__((vector_size(16)));

// The lanes as an object keeps them between frames: aligned as a float is,
// so an object holding them needs no memory aligned beyond the usual, and
// loaded or stored in one instruction where a Vec3 takes three.
using Kept = float __attribute__((vector_size(16), aligned(alignof(float))));

inline Floats of(Vec3 v) { return Floats{v.x, v.y, v.z, 0}; }
inline Vec3 vec3(Floats f) { return {f[0], f[1], f[2]}; }
// unscaled: the quotient of every lane, and +0 wherever the scale is zero
// (the spare lane's 0 / 0 is dropped that way too).
inline Floats unscaled(Floats v, Floats s) { return Floats(Masks(v / s) & (s != Floats{})); }

}  // namespace lanes

}  // namespace engine

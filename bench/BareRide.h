#pragma once
// The ride's per-frame work done on plain structs, with no engine in
// between: eight parallax layers of two tiles moved and wrapped, the train's
// animation speed, the 26 rising buttons, the passing vehicles replaced when
// they leave. The yardstick of BareLoop (bench/BareLoopBench.cpp) and of the
// whole-process hour (bench/whole-process/bare_hour.cpp).
#include <array>

namespace bare_ride {

constexpr float kFrameTime = 1.0f / 60;
constexpr float kTileWidth = 31.97f;
constexpr float kWrapAt = 32.0f;
constexpr int kLayers = 8;
constexpr int kButtons = 26;
// The rear-track train, the freight train, the tram and the dolphins, and
// the road: two car lines, the bus, a siren or works vehicle, a surprise.
constexpr int kVehicles = 9;

struct Layer {
    float baseSpeed;
    std::array<float, 2> tiles;
};

struct Button {
    float y;
    bool live;
};

struct Vehicle {
    float x;
    float speed;
    int replacements;
};

struct Ride {
    float speedDensha = 2;
    float trainAnimationSpeed = 0;
    std::array<Layer, kLayers> layers{};
    std::array<Button, kButtons> buttons{};
    std::array<Vehicle, kVehicles> vehicles{};

    Ride() {
        const float speeds[kLayers] = {0.1f, 0.2f, 0.35f, 0.5f, 0.7f, 1.0f, 1.4f, 1.8f};
        for (int i = 0; i < kLayers; ++i) layers[i] = {speeds[i], {0, kTileWidth}};
        for (int i = 0; i < kButtons; ++i) buttons[i] = {-5.0f + 0.5f * float(i), true};
        for (int i = 0; i < kVehicles; ++i) vehicles[i] = {-20.0f + 4.0f * float(i), i % 2 ? 6.0f : -6.5f, 0};
    }

    void frame() {
        trainAnimationSpeed = speedDensha;
        for (Layer& layer : layers) {
            for (float& x : layer.tiles) {
                x += layer.baseSpeed * speedDensha * kFrameTime;
                if (x > kWrapAt) x -= 2 * kTileWidth;
            }
        }
        for (Button& b : buttons) {
            if (!b.live) continue;
            b.y += 0.3f * speedDensha * kFrameTime;
            if (b.y > 10) b.y = -5;  // gone above the screen: the next set comes from below
        }
        for (Vehicle& v : vehicles) {
            v.x += (v.speed + 1.8f * speedDensha) * kFrameTime;
            if (v.x > 22 || v.x < -22) {
                v.x = v.x > 0 ? -22 : 22;
                ++v.replacements;
            }
        }
    }
};

}  // namespace bare_ride

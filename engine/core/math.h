/*
 * Small value types for vectors, colours and rectangles, with a clamped interpolation. The
 * arithmetic operators return new values, while += and -= change their left side. Equality
 * compares members exactly, without a tolerance, so two results that differ only by float rounding
 * are unequal.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // s must be non-zero for a finite result; nothing is checked here.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;
    // Component-wise product.
    constexpr Vector2 Scale(Vector2 o) const { return {x * o.x, y * o.y}; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    // Not explicit, so a Vector2 can be passed wherever a Vector3 is expected and lands at z = 0.
    // The way back is xy(), which drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    constexpr Vector3 Scale(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
};

// Colour with float channels in [0, 1], as the game's rules give them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    // Takes the channels from 0xRRGGBB: 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.502,
    // and b = 0. Bits above the lowest 24 are ignored; alpha comes only from the second argument.
    static constexpr Color FromRgb(uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Multiplies channel by channel, alpha included, so opaque white leaves the other colour
    // unchanged.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static uint8_t ToByte(float v) {
        // Clamping comes first because 1.2 would otherwise scale to 306, which does not fit in a
        // byte. lround rounds halves away from zero: 0.5 becomes 127.5 and then 128.
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
};

// Axis-aligned rectangle: x, y of its lower-left corner in y-up spaces, top-left in screen space.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool Contains(Vector2 p) const {
        // All four edges count as inside: with x = 0 and width = 10, both 0 and 10 match. A point
        // on the shared edge of two adjoining rectangles is therefore in both.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

// A rectangle of whole pixels in screen space: top left and size.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// Linear interpolation with t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) {
    // Lerp(10, 20, 0.25) is 12.5, and a t of 1.5 is cut to 1 and gives 20, so the result does not
    // overshoot b.
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace engine

#pragma once

#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    friend Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    Vec2& operator+=(Vec2 b) { return *this = *this + b; }
    Vec2& operator-=(Vec2 b) { return *this = *this - b; }
    friend bool operator==(Vec2 a, Vec2 b) = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    Vec2 normalized() const {
        float len = length();
        return len > 1e-6f ? *this / len : Vec2{};
    }
};

inline bool isFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Nothing belongs farther than this from the origin along either axis: thousands of rooms away,
// yet far inside what a float holds, so that no speed or distance made from it overflows.
constexpr float kWorldExtent = 100000;
inline bool isInsideWorld(Vec2 p) {
    return std::abs(p.x) <= kWorldExtent && std::abs(p.y) <= kWorldExtent;  // false for NaN
}
inline float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}

// Turns v counter-clockwise by the angle in degrees.
inline Vec2 rotated(Vec2 v, float degrees) {
    float c = std::cos(degrees * kDegToRad);
    float s = std::sin(degrees * kDegToRad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Wraps an angle in degrees into (-180, 180].
inline float normalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

// A 2D affine transform: columns (a, b) are the images of the x and y axes, t the translation.
struct Affine {
    Vec2 a{1, 0};
    Vec2 b{0, 1};
    Vec2 t{0, 0};

    static Affine fromTrs(Vec2 translation, float degrees, Vec2 scale) {
        Vec2 xAxis = rotated({scale.x, 0}, degrees);
        Vec2 yAxis = rotated({0, scale.y}, degrees);
        return {xAxis, yAxis, translation};
    }
    Vec2 apply(Vec2 p) const { return a * p.x + b * p.y + t; }
    Vec2 applyVector(Vec2 v) const { return a * v.x + b * v.y; }
    float determinant() const { return cross(a, b); }
    friend Affine operator*(const Affine& m, const Affine& n) {
        return {m.applyVector(n.a), m.applyVector(n.b), m.apply(n.t)};
    }
    // Returns false (and leaves out untouched) when the transform has collapsed to a line.
    bool inverse(Affine& out) const {
        float det = determinant();
        if (std::fabs(det) < 1e-12f) return false;
        Vec2 ia{b.y / det, -a.y / det};
        Vec2 ib{-b.x / det, a.x / det};
        out = {ia, ib, {0, 0}};
        out.t = -out.applyVector(t);
        return true;
    }
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    friend bool operator==(const Color&, const Color&) = default;

    // Hue, saturation and value all in [0, 1].
    static Color fromHsv(float h, float s, float v, float alpha = 1) {
        h = h - std::floor(h);
        float scaled = h * 6.0f;
        int sector = static_cast<int>(scaled) % 6;
        float f = scaled - std::floor(scaled);
        float p = v * (1 - s);
        float q = v * (1 - s * f);
        float u = v * (1 - s * (1 - f));
        switch (sector) {
            case 0:
                return {v, u, p, alpha};
            case 1:
                return {q, v, p, alpha};
            case 2:
                return {p, v, u, alpha};
            case 3:
                return {p, q, v, alpha};
            case 4:
                return {u, p, v, alpha};
            default:
                return {v, p, q, alpha};
        }
    }
};

}  // namespace engine

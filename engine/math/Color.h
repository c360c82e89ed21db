#pragma once
#include <cstdint>
#include <string>

namespace engine {

// A colour with float channels, nominally 0..1 (arithmetic may go outside). Equality is approximate,
// like the vectors'.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The engine's yellow is a touch warmer than pure red + green.
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    static Color Lerp(Color a, Color b, float t);
    static Color LerpUnclamped(Color a, Color b, float t);
    // Perceived brightness of the rgb channels.
    float grayscale() const;

    // "RGBA(1.000, 0.000, 0.000, 1.000)", for log lines.
    std::string ToString() const;

    constexpr Color& operator+=(Color o) { return r += o.r, g += o.g, b += o.b, a += o.a, *this; }
    constexpr Color& operator-=(Color o) { return r -= o.r, g -= o.g, b -= o.b, a -= o.a, *this; }
    constexpr Color& operator*=(Color o) { return r *= o.r, g *= o.g, b *= o.b, a *= o.a, *this; }
    constexpr Color& operator*=(float s) { return r *= s, g *= s, b *= s, a *= s, *this; }
    constexpr Color& operator/=(float s) { return r /= s, g /= s, b /= s, a /= s, *this; }

    friend constexpr Color operator+(Color x, Color y) { return x += y; }
    friend constexpr Color operator-(Color x, Color y) { return x -= y; }
    friend constexpr Color operator*(Color x, Color y) { return x *= y; }
    friend constexpr Color operator*(Color x, float s) { return x *= s; }
    friend constexpr Color operator*(float s, Color x) { return x *= s; }
    friend constexpr Color operator/(Color x, float s) { return x /= s; }
    // Approximate: the summed squared channel differences are below 1e-10.
    friend constexpr bool operator==(Color x, Color y) {
        const Color d = x - y;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
    }
};

// A colour with byte channels, as textures store pixels. Converting from Color clamps each channel
// to 0..1 and rounds value * 255 to the nearest byte (half to even).
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
        : r(r), g(g), b(b), a(a) {}
    Color32(Color c);
    operator Color() const;

    // t is clamped to 0..1; channels are truncated, as the engine does.
    static Color32 Lerp(Color32 a, Color32 b, float t);

    // "RGBA(255, 0, 0, 255)", for log lines.
    std::string ToString() const;

    friend constexpr bool operator==(Color32 x, Color32 y) = default;
};

} // namespace engine

/*
 * Blends colours, converts between float and byte channels, and formats them for logs. Float
 * blending lets channels leave 0..1; the conversion to bytes clamps them, so a trip through
 * Color32 loses range as well as precision.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {

std::uint8_t ToByte(float channel) {
    // NaN would make the cast undefined; treat it as no colour at all.
    if (std::isnan(channel)) return 0;
    // Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to the even 128.
    return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
}

std::uint8_t LerpByte(std::uint8_t from, std::uint8_t to, float t) {
    // The difference is an int, so blending downwards goes negative instead of wrapping: 200 to
    // 100 at 0.25 gives 175.
    return static_cast<std::uint8_t>(static_cast<float>(from) + static_cast<float>(to - from) * t);
}

} // namespace

Color Color::Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(Color a, Color b, float t) {
    return a + (b - a) * t;
}

float Color::grayscale() const {
    return 0.299f * r + 0.587f * g + 0.114f * b;
}

std::string Color::ToString() const {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a);
}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32::operator Color() const {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

Color32 Color32::Lerp(Color32 a, Color32 b, float t) {
    // Clamp01 would let NaN through, so it is replaced first and yields a.
    t = std::isnan(t) ? 0.0f : Mathf::Clamp01(t);
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

std::string Color32::ToString() const {
    return fmt::format("RGBA({}, {}, {}, {})", r, g, b, a);
}

} // namespace engine

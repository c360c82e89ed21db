/*
 * Runs a camera image effect over a finished picture in memory, picking the pass by the name of
 * the material's shader. Two of the names share one saturation routine with different factors,
 * while the third moves pixels about a centre. Passes work in place on rows stored top first.
 */
#include "engine/rendering/sdl/ImageEffectPass.h"

#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view kGrayScale = "Hidden/GrayScale";
constexpr std::string_view kColorCorrection = "Hidden/ColorCorrection";
constexpr std::string_view kVortex = "Hidden/Vortex";

// The view points into the shader's own name, so it must not outlive the shader.
std::string_view ShaderName(const Material& material) {
    return material.shader() ? std::string_view(material.shader()->name()) : std::string_view();
}

// Clamping comes before rounding so the result fits a byte: 300 gives 255 and 162.1 gives 162.
std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

// Each pixel from its luminance towards its colour by `keep` (0 grey, 1 as it is).
void Saturate(std::vector<Color32>& pixels, float keep) {
    // For (200, 100, 50) the luminance is 124.2. A `keep` of 0.5 gives (162, 112, 87), while 2
    // takes red to 275.8, which Channel cuts to 255.
    for (Color32& p : pixels) {
        const float y = ImageEffectPass::Luminance(p);
        p = Color32(Channel(y + (p.r - y) * keep), Channel(y + (p.g - y) * keep),
                    Channel(y + (p.b - y) * keep), p.a);
    }
}

void Twist(const Material& m, std::vector<Color32>& pixels, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float radiusX = m.GetFloat("_RadiusX") * w, radiusY = m.GetFloat("_RadiusY") * h;
    // Written as a negated test so that a NaN radius is turned away along with zero and negative
    // ones; the radii are divisors below.
    if (!(radiusX > 0.0f) || !(radiusY > 0.0f)) return;
    const float angle = m.GetFloat("_Angle") * 3.14159265358979323846f / 180.0f;
    // The centre in pixels, y up from the bottom edge.
    const float cx = m.GetFloat("_CenterX") * w, cy = m.GetFloat("_CenterY") * h;
    // Reads come from a copy, since pixels already overwritten may still be the source of later
    // ones.
    const std::vector<Color32> source = pixels;
    for (int row = 0; row < height; ++row) {
        // Rows count down and y counts up: in a picture 100 high, row 0 has its centre at y =
        // 99.5. The source row below undoes this, so y = 99.5 leads back to row 0.
        const float dy = (h - static_cast<float>(row) - 0.5f) - cy;
        for (int column = 0; column < width; ++column) {
            const float dx = static_cast<float>(column) + 0.5f - cx;
            const float d = std::hypot(dx / radiusX, dy / radiusY);
            if (d >= 1.0f) continue;
            // Where this pixel's picture comes from: its offset turned back by the twist.
            const float turn = -angle * (1.0f - d) * (1.0f - d);
            // With an angle of 90 degrees, a pixel halfway out (d = 0.5) is turned by -22.5
            // degrees, one at the centre by the full -90.
            const float c = std::cos(turn), s = std::sin(turn);
            const float sx = cx + dx * c - dy * s, sy = cy + dx * s + dy * c;
            const int fromColumn = std::clamp(static_cast<int>(std::floor(sx)), 0, width - 1);
            const int fromRow = std::clamp(height - 1 - static_cast<int>(std::floor(sy)), 0, height - 1);
            pixels[static_cast<std::size_t>(row) * width + column] =
                source[static_cast<std::size_t>(fromRow) * width + fromColumn];
        }
    }
}

} // namespace

float ImageEffectPass::Luminance(Color32 c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Must list the same names as the branches in Apply, or a material is announced as known and then
// refused.
bool ImageEffectPass::Knows(const Material& material) {
    const std::string_view name = ShaderName(material);
    return name == kGrayScale || name == kColorCorrection || name == kVortex;
}

// True means the pass was recognised, not that pixels changed: a vortex with a zero radius also
// returns true. A buffer that does not match the given size is refused before anything is touched.
bool ImageEffectPass::Apply(const Material& material, std::vector<Color32>& pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return false;
    const std::string_view name = ShaderName(material);
    if (name == kGrayScale) {
        Saturate(pixels, 1.0f - std::clamp(material.GetFloat("_Amount"), 0.0f, 1.0f));
    } else if (name == kColorCorrection) {
        Saturate(pixels, std::max(material.GetFloat("_Saturation"), 0.0f));
    } else if (name == kVortex) {
        Twist(material, pixels, width, height);
    } else {
        return false;
    }
    return true;
}

} // namespace engine

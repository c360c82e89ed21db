#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Matrix4x4.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Renderer;
class Material;
class MaterialPropertyBlock;
class Mesh;
class Texture2D;
class Font;

// One thing to draw, in world space, as a render back end needs it.
struct DrawItem {
    enum class Kind : std::uint8_t { Quad, Mesh, Line, Text };
    Kind kind = Kind::Quad;

    // Sorting: layer index, order, then farther first, then the renderer's creation.
    int sortingLayer = 0;
    int sortingOrder = 0;
    float depth = 0.0f;
    std::uint64_t sequence = 0;

    const Renderer* renderer = nullptr;
    const Material* material = nullptr;
    const MaterialPropertyBlock* propertyBlock = nullptr;
    const Texture2D* texture = nullptr; // none: a plain tinted shape
    bool pointFilter = false;           // sample the texture's nearest pixel
    Color color = Color::white();       // tint: the renderer's colour times the material's "_Color"

    // Quad: corners in world space (bottom-left, bottom-right, top-right, top-left) with their
    // texture coordinates (0..1, bottom-left origin).
    std::array<Vector3, 4> corners{};
    std::array<Vector2, 4> uvs{};

    // Mesh: one submesh drawn through the object's matrix.
    const Mesh* mesh = nullptr;
    int submesh = 0;
    Matrix4x4 localToWorld;

    // Line: a strip through world points, the width and colour running from start to end.
    const std::vector<Vector3>* points = nullptr;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color endColor = Color::white();
    bool loop = false;

    // Text: UTF-8 lines set in `font` (none: the default sans-serif), an em `textSize` world units
    // tall, placed by `textAnchor` (a TextAnchor) on the point that localToWorld carries the
    // origin to; `color` is the text's colour.
    const std::string* text = nullptr;
    const Font* font = nullptr;
    float textSize = 1.0f;
    int textAnchor = 0;
};

// What one camera sees this frame, sorted into drawing order.
struct CameraView {
    Vector3 position;
    float rotation = 0.0f; // degrees about z
    float orthographicSize = 5.0f;
    float aspect = 1.0f;
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool clear = true;
    Color backgroundColor;
    Matrix4x4 worldToCamera;
    int cullingMask = -1; // the object layers it sees (world-space canvases are drawn by it)

    // World point to screen pixels (x right, y down from the top-left corner), as back ends draw.
    Vector2 WorldToPixel(const Vector3& world) const;
};

struct DrawList {
    CameraView camera;
    std::vector<DrawItem> items;
    // Full-screen passes over the camera's image after its items, in order (back ends that run no
    // shader programs leave them out).
    std::vector<const Material*> imageEffects;
};

} // namespace engine

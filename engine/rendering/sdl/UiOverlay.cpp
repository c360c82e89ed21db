/*
 * Turns the scene's UI graphics into draw items, quads and texts, appended in painting order so
 * that later items cover earlier ones. Build sets up a view measured in pixels and adds the
 * graphics outside a canvas, then the canvas trees, then the immediate-mode GUI; BuildWorld lays
 * out world-space canvases in their own units and then carries the items into the world. Both walk
 * a tree through DrawBranch and Draw, which picks InRect or Centred for the placement. Items point
 * at textures and strings held elsewhere, so a list must be used before those change or go away.
 */
#include "engine/rendering/sdl/UiOverlay.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Font.h"
#include "engine/rendering/GUI.h"
#include "engine/rendering/RenderGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kUpperLeft = 0;    // TextAnchor::UpperLeft
constexpr int kMiddleCenter = 4; // TextAnchor::MiddleCenter
// Canvas units per sprite pixel for a sprite of 100 pixels to a unit.
constexpr float kReferencePixelsPerUnit = 100.0f;

// Corners and texture coordinates are paired by index, both running lower-left, lower-right,
// upper-right, upper-left; changing one order without the other would turn or mirror the picture.
// A null texture stands for a plain rectangle in `color`.
void Quad(DrawList& out, const Texture2D* texture, bool point, Color color, Rect at, Rect uv) {
    DrawItem& item = out.items.emplace_back();
    item.kind = DrawItem::Kind::Quad;
    item.texture = texture;
    item.pointFilter = point;
    item.color = color;
    item.corners = {Vector3(at.xMin(), at.yMin(), 0), Vector3(at.xMax(), at.yMin(), 0),
                    Vector3(at.xMax(), at.yMax(), 0), Vector3(at.xMin(), at.yMax(), 0)};
    item.uvs = {Vector2(uv.xMin(), uv.yMin()), Vector2(uv.xMax(), uv.yMin()), Vector2(uv.xMax(), uv.yMax()),
                Vector2(uv.xMin(), uv.yMax())};
}

// The sprite's rect in texture coordinates.
Rect UvRect(const Sprite& sprite) {
    // Dereferenced unchecked, so callers must have made sure that the sprite has a texture. A
    // 16×16 rect at (32, 0) in a 64×64 texture gives (0.5, 0, 0.25, 0.25).
    const Texture2D& texture = *sprite.texture();
    const Rect r = sprite.rect();
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    return Rect(r.x / tw, r.y / th, r.width / tw, r.height / th);
}

// Nine quads: the corners at the border's size (shrunk together when the rectangle is smaller),
// the edges stretched along them and the middle over the rest.
void Sliced(DrawList& out, const Image& image, Color color, Rect at, float pixelsToScreen) {
    const Sprite& sprite = *image.sprite();
    const Texture2D* texture = sprite.texture().get();
    const bool point = texture->filterMode() == FilterMode::Point;
    const SpriteBorder& b = sprite.border();
    const Rect uv = UvRect(sprite);
    const Rect r = sprite.rect();
    float left = b.left * pixelsToScreen, right = b.right * pixelsToScreen;
    float bottom = b.bottom * pixelsToScreen, top = b.top * pixelsToScreen;
    // Both borders shrink by one factor, which keeps their proportion: 30 and 10 in a width of 20
    // give k = 0.5, so 15 and 5. The two then meet and leave the middle column no width.
    if (left + right > at.width && left + right > 0) {
        const float k = at.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > at.height && bottom + top > 0) {
        const float k = at.height / (bottom + top);
        bottom *= k, top *= k;
    }
    const float xs[4] = {at.xMin(), at.xMin() + left, at.xMax() - right, at.xMax()};
    const float ys[4] = {at.yMin(), at.yMin() + bottom, at.yMax() - top, at.yMax()};
    // The cuts in the texture come from the border in sprite pixels, not from the shrunk screen
    // sizes, so a squeezed corner still shows its whole picture. A left border of 8 on a sprite 32
    // wide cuts at a quarter of the uv width.
    const float us[4] = {uv.xMin(), uv.xMin() + uv.width * b.left / r.width,
                         uv.xMax() - uv.width * b.right / r.width, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * b.bottom / r.height,
                         uv.yMax() - uv.height * b.top / r.height, uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !image.fillCenter()) continue;
            // Drops strips without extent: a sprite with no borders leaves just the middle quad,
            // and borders that were shrunk to fit leave no middle.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Quad(out, texture, point, color, Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                 Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]));
        }
}

void TextItem(DrawList& out, const Graphic& graphic, const std::string* text, Color color, Vector3 at,
              float size, int anchor) {
    DrawItem& item = out.items.emplace_back();
    item.kind = DrawItem::Kind::Text;
    // The pointer is stored, not a copy of the characters, so the string has to outlive the draw
    // list.
    item.text = text;
    item.font = graphic.shownFont();
    item.color = color;
    item.textSize = size;
    item.textAnchor = anchor;
    item.localToWorld = Matrix4x4::TRS(at, Quaternion::identity(), Vector3(1, 1, 1));
}

// A graphic placed by its rect transform.
void InRect(DrawList& out, const Graphic& graphic, const RectTransform& rect, Color color) {
    const Rect at = rect.screenRect();
    // Besides skipping what can't be seen, this keeps the aspect division below away from a zero
    // height.
    if (at.width <= 0 || at.height <= 0) return;
    const Canvas* canvas = Canvas::Of(*graphic.gameObject());
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        const Sprite* sprite = image->sprite().get();
        if (sprite == nullptr || !sprite->texture()) {
            Quad(out, nullptr, false, color, at, Rect(0, 0, 1, 1));
            return;
        }
        const Texture2D* texture = sprite->texture().get();
        const bool point = texture->filterMode() == FilterMode::Point;
        if (image->type() == Image::Type::Sliced) {
            // Border pixels become canvas units through the sprite's density, then screen pixels
            // through the canvas scale. At 200 pixels per unit and a scale of 2, a border of 10 is
            // 10 * 2 * 100 / 200 = 10 pixels wide.
            Sliced(out, *image, color, at, scale * kReferencePixelsPerUnit / sprite->pixelsPerUnit());
            return;
        }
        Rect shown = at;
        // Fits the sprite inside the rectangle and centres it along the side with room to spare. A
        // 200×100 sprite (aspect 2) in a 300×100 rectangle is shown 200 wide, moved right by 50.
        // The size checks keep a zero out of both divisions.
        if (image->preserveAspect() && sprite->rect().height > 0 && sprite->rect().width > 0) {
            const float aspect = sprite->rect().width / sprite->rect().height;
            if (at.width / at.height > aspect) {
                shown.width = at.height * aspect;
                shown.x = at.x + (at.width - shown.width) * 0.5f;
            } else {
                shown.height = at.width / aspect;
                shown.y = at.y + (at.height - shown.height) * 0.5f;
            }
        }
        Quad(out, texture, point, color, shown, UvRect(*sprite));
        return;
    }
    const std::string* text = graphic.shownText();
    if (text == nullptr || text->empty()) return;
    const int anchor = graphic.shownAlignment();
    // The nine anchors count row by row from the upper left, so 5 is column 2, row 1: the middle
    // of the right edge. Rows are taken down from yMax because y points up here.
    const int column = anchor % 3, row = anchor / 3;
    const Vector3 point(at.x + at.width * 0.5f * static_cast<float>(column),
                        at.yMax() - at.height * 0.5f * static_cast<float>(row), 0);
    const int em = graphic.shownFontSize();
    // A font size of zero or less means the default size. On a world-space canvas the canvas's
    // scale is divided out again below, since BuildWorld applies it with the canvas matrix: a text
    // of lossy scale 0.02 on a canvas of 0.01 keeps its own factor of 2.
    float size = (em > 0 ? static_cast<float>(em) : static_cast<float>(Font::kDefaultSize)) * scale *
                 graphic.transform()->lossyScale().y;
    // In the world the canvas's own scale comes with its transform.
    if (canvas != nullptr && canvas->isWorldSpace() && canvas->transform()->lossyScale().y != 0.0f)
        size /= canvas->transform()->lossyScale().y;
    TextItem(out, graphic, text, color, point, size, anchor);
}

// A graphic without a rect transform, centred on its object.
void Centred(DrawList& out, const Graphic& graphic, Color color) {
    const Transform& t = *graphic.transform();
    const Vector3 at = t.position();
    const Vector3 scale = t.lossyScale();
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        const Sprite* sprite = image->sprite().get();
        if (sprite == nullptr || !sprite->texture()) return;
        const Texture2D& texture = *sprite->texture();
        const Rect r = sprite->rect();
        // Half extents around the object's position, one sprite pixel to a screen pixel at scale
        // 1: a sprite 64 wide at scale 2 reaches 64 pixels to each side.
        const float hw = r.width * 0.5f * scale.x, hh = r.height * 0.5f * scale.y;
        Quad(out, &texture, texture.filterMode() == FilterMode::Point, color,
             Rect::MinMaxRect(at.x - hw, at.y - hh, at.x + hw, at.y + hh), UvRect(*sprite));
        return;
    }
    const std::string* text = graphic.shownText();
    if (text == nullptr || text->empty()) return;
    DrawItem& item = out.items.emplace_back();
    item.kind = DrawItem::Kind::Text;
    item.text = text;
    item.font = graphic.shownFont();
    item.color = color;
    // The object's scale goes into the matrix below instead of the size, unlike in InRect, where
    // the size carries it.
    item.textSize = static_cast<float>(Font::kDefaultSize);
    item.textAnchor = kMiddleCenter;
    item.localToWorld = Matrix4x4::TRS(at, Quaternion::identity(), Vector3(1, scale.y, 1));
}

// `inWorld`: on a world-space canvas, where only rect transforms place graphics.
void Draw(DrawList& out, const Graphic& graphic, bool inWorld = false) {
    if (!graphic.isActiveAndEnabled()) return;
    Color color = graphic.color();
    color.a = CanvasGroup::EffectiveAlpha(*graphic.gameObject());
    if (color.a <= 0.0f) return;
    if (const auto* rect = graphic.GetComponent<RectTransform>())
        InRect(out, graphic, *rect, color);
    else if (!inWorld)
        Centred(out, graphic, color);
}

// Walks depth first, an object's graphics before its children's, so children cover their parent
// and later siblings cover earlier ones. An inactive object cuts off its whole branch.
void DrawBranch(DrawList& out, const GameObject& object, bool inWorld = false) {
    if (!object.activeInHierarchy()) return;
    for (const Graphic* graphic : object.GetComponents<Graphic>())
        Draw(out, *graphic, inWorld);
    for (const auto& child : object.children())
        DrawBranch(out, *child, inWorld);
}
} // namespace

void UiOverlay::BuildWorld(int cullingMask, std::vector<DrawItem>& out) {
    out.clear();
    struct Placed {
        const Canvas* canvas;
        Matrix4x4 toWorld;
    };
    std::vector<Placed> canvases;
    // The mask keeps the shift between 0 and 31. A canvas on layer 5 is taken when bit 5 (value
    // 32) of `cullingMask` is set. Its matrix is computed once here and serves both the sorting
    // and the placing.
    for (const Canvas* canvas : Canvas::WorldRoots())
        if ((cullingMask & (1 << (canvas->gameObject()->layer() & 31))) != 0)
            canvases.push_back({canvas, RenderGeometry::LocalToWorld(*canvas->transform())});
    if (canvases.empty()) return;
    // In the renderers' drawing order: layer, order, farther first, creation.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Placed& a, const Placed& b) {
        const int la = a.canvas->ResolvedSortingLayer(), lb = b.canvas->ResolvedSortingLayer();
        if (la != lb) return la < lb;
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder())
            return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        // Element (2, 3) is the translation along z. With equal layer and order, a canvas at z 5
        // is placed before one at z 2, which then covers it.
        if (a.toWorld(2, 3) != b.toWorld(2, 3)) return a.toWorld(2, 3) > b.toWorld(2, 3);
        return a.canvas->drawSequence() < b.canvas->drawSequence();
    });
    DrawList branch;
    for (const Placed& placed : canvases) {
        branch.items.clear();
        DrawBranch(branch, *placed.canvas->gameObject(), true);
        for (DrawItem& item : branch.items) {
            // These keys come from the canvas, not the graphic, so the items of one canvas tie on
            // them and just their position in `out` keeps the hierarchy order.
            item.sortingLayer = placed.canvas->ResolvedSortingLayer();
            item.sortingOrder = placed.canvas->sortingOrder();
            item.depth = placed.toWorld(2, 3);
            item.sequence = placed.canvas->drawSequence();
            // Quads hold their place in the corners and texts in localToWorld, so both are
            // converted. The canvas matrix stands on the left because the item's own placement, in
            // canvas units, has to apply first.
            for (Vector3& corner : item.corners)
                corner = placed.toWorld.MultiplyPoint(corner);
            item.localToWorld = placed.toWorld * item.localToWorld;
            out.push_back(std::move(item));
        }
    }
}

void UiOverlay::Build(int width, int height, DrawList& out) {
    out.items.clear();
    CameraView& view = out.camera;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // A view of one world unit to a pixel with the origin at the bottom-left corner.
    view.position = Vector3(w * 0.5f, h * 0.5f, 0);
    view.rotation = 0;
    // Half the height, as the size is measured from the centre: 540 for a screen of 1080 rows,
    // which makes a unit one pixel.
    view.orthographicSize = h * 0.5f;
    view.aspect = h > 0 ? w / h : 1.0f;
    view.pixelWidth = width;
    view.pixelHeight = height;
    view.clear = false;
    view.cullingMask = 0; // the screen's UI only: world-space canvases are the cameras'
    // Moves the screen's centre to the origin: on 1920×1080 the pixel (0, 0) lands on (-960,
    // -540).
    view.worldToCamera =
        Matrix4x4::TRS(Vector3(-w * 0.5f, -h * 0.5f, 0), Quaternion::identity(), Vector3(1, 1, 1));

    // Graphics outside any canvas, in the order they were made.
    for (Graphic* graphic : Object::FindObjectsOfType<Graphic>())
        if (Canvas::Of(*graphic->gameObject()) == nullptr) Draw(out, *graphic);

    for (const Canvas* canvas : Canvas::RootsInDrawOrder())
        DrawBranch(out, *canvas->gameObject());

    // The immediate-mode GUI over all of it: its boxes (buttons' plates too), then its labels.
    const GUI::Frame& gui = GUI::shown();
    // GUI rectangles count y down from the top, and the flipped one starts at its lower edge,
    // hence the height is subtracted too: y 10 and height 20 on a screen 100 high give y 70.
    const auto flip = [h](const Rect& r) { return Rect(r.x, h - r.y - r.height, r.width, r.height); };
    for (const GUIBox& box : gui.boxes)
        Quad(out, nullptr, false, box.color, flip(box.position), Rect(0, 0, 1, 1));
    for (const GUILabel& label : gui.labels) {
        DrawItem& item = out.items.emplace_back();
        item.kind = DrawItem::Kind::Text;
        // Points into the shown GUI frame, so the loop has to take labels by reference; a copy's
        // text would be gone after its turn.
        item.text = &label.text;
        item.color = label.style.textColor;
        item.textSize =
            static_cast<float>(label.style.fontSize > 0 ? label.style.fontSize : Font::kDefaultSize);
        // Placed by its corner, or by its middle when centred (a button's caption).
        const bool centred = label.style.alignment == kMiddleCenter;
        // A point has no height, so flipping it below takes just h - y. Alignments other than the
        // middle one are placed by the upper-left corner.
        const Vector2 anchor =
            centred ? label.position.center() : Vector2(label.position.x, label.position.y);
        item.textAnchor = centred ? kMiddleCenter : kUpperLeft;
        item.localToWorld =
            Matrix4x4::TRS(Vector3(anchor.x, h - anchor.y, 0), Quaternion::identity(), Vector3(1, 1, 1));
    }
}

} // namespace engine

#include "engine/rendering/sdl/UiOverlay.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Font.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
constexpr int kMiddleCenter = 4; // TextAnchor::MiddleCenter
} // namespace

void UiOverlay::Build(int width, int height, DrawList& out) {
    out.items.clear();
    CameraView& view = out.camera;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // A view of one world unit to a pixel with the origin at the bottom-left corner.
    view.position = Vector3(w * 0.5f, h * 0.5f, 0);
    view.rotation = 0;
    view.orthographicSize = h * 0.5f;
    view.aspect = h > 0 ? w / h : 1.0f;
    view.pixelWidth = width;
    view.pixelHeight = height;
    view.clear = false;
    view.worldToCamera =
        Matrix4x4::TRS(Vector3(-w * 0.5f, -h * 0.5f, 0), Quaternion::identity(), Vector3(1, 1, 1));

    for (Graphic* graphic : Object::FindObjectsOfType<Graphic>()) {
        if (!graphic->isActiveAndEnabled()) continue;
        const Transform& t = *graphic->transform();
        const Vector3 at = t.position();
        const Vector3 scale = t.lossyScale();
        Color color = graphic->color();
        color.a = CanvasGroup::EffectiveAlpha(*graphic->gameObject());
        if (color.a <= 0.0f) continue;
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            const Sprite* sprite = image->sprite().get();
            if (sprite == nullptr || !sprite->texture()) continue;
            const Texture2D& texture = *sprite->texture();
            const Rect r = sprite->rect();
            const float hw = r.width * 0.5f * scale.x, hh = r.height * 0.5f * scale.y;
            DrawItem& item = out.items.emplace_back();
            item.kind = DrawItem::Kind::Quad;
            item.texture = &texture;
            item.pointFilter = texture.filterMode() == FilterMode::Point;
            item.color = color;
            item.corners = {Vector3(at.x - hw, at.y - hh, 0), Vector3(at.x + hw, at.y - hh, 0),
                            Vector3(at.x + hw, at.y + hh, 0), Vector3(at.x - hw, at.y + hh, 0)};
            const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
            const float u0 = r.x / tw, u1 = (r.x + r.width) / tw, v0 = r.y / th, v1 = (r.y + r.height) / th;
            item.uvs = {Vector2(u0, v0), Vector2(u1, v0), Vector2(u1, v1), Vector2(u0, v1)};
            continue;
        }
        const std::string* text = graphic->shownText();
        if (text == nullptr || text->empty()) continue;
        DrawItem& item = out.items.emplace_back();
        item.kind = DrawItem::Kind::Text;
        item.text = text;
        item.font = graphic->shownFont();
        item.color = color;
        item.textSize = static_cast<float>(Font::kDefaultSize);
        item.textAnchor = kMiddleCenter;
        item.localToWorld = Matrix4x4::TRS(at, Quaternion::identity(), Vector3(1, scale.y, 1));
    }
}

} // namespace engine

/*
 * Makes sprites, each a rectangle of a shared texture with a pivot, a scale and an optional
 * border, and registers two loaders for them. A .sprite file is read into SpriteFile and then goes
 * through Create and SetBorder, while a .png becomes one sprite covering the whole image. Both
 * loaders rely on the constructor's checks, which throw ArgumentException.
 */
#include "engine/content/Sprite.h"

#include "engine/Serialization.h"
#include "engine/content/ArgumentException.h"
#include "engine/content/AssetKinds.h"
#include "engine/content/internal/AssetCache.h"

#include <string>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pixelsPerUnit_(pixelsPerUnit) {
    // Checked first, since the range checks below read the texture's size.
    if (texture_ == nullptr) throw ArgumentException("Sprite.Create needs a texture");
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // the width and height checks do the same.
    if (!(pixelsPerUnit > 0.0f)) throw ArgumentException("Sprite.Create: pixelsPerUnit must be above 0");
    if (!(rect.width > 0.0f && rect.height > 0.0f) || rect.x < 0.0f || rect.y < 0.0f ||
        rect.xMax() > static_cast<float>(texture_->width()) ||
        rect.yMax() > static_cast<float>(texture_->height()))
        throw ArgumentException(
            "Could not create sprite (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " +
            std::to_string(rect.width) + ", " + std::to_string(rect.height) + ") from a texture of " +
            std::to_string(texture_->width()) + " x " + std::to_string(texture_->height()));
    // The pivot comes as a fraction of the rect and is kept in pixels: (0.5, 0.25) on a 64 x 32
    // rect gives (32, 8).
    pivotPixels_ = Vector2(pivot.x * rect.width, pivot.y * rect.height);
}

// Bounds are in units, relative to the pivot. A 64 x 32 rect with pivot (0, 0) at 32 pixels per
// unit has size (2, 1) and centre (1, 0.5).
Bounds Sprite::bounds() const {
    const Vector2 size(rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_);
    const Vector2 center((rect_.width * 0.5f - pivotPixels_.x) / pixelsPerUnit_,
                         (rect_.height * 0.5f - pivotPixels_.y) / pixelsPerUnit_);
    return Bounds(Vector3(center.x, center.y, 0.0f), Vector3(size.x, size.y, 0.0f));
}

void SpriteBorder::VisitFields(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("bottom", bottom);
    v.Field("right", right);
    v.Field("top", top);
}

void Sprite::SetBorder(const SpriteBorder& border) {
    if (border.left < 0 || border.right < 0 || border.bottom < 0 || border.top < 0)
        throw ArgumentException("Sprite.border: a side is below 0");
    // Opposite sides may meet but not overlap: on a width of 10, 6 and 4 pass while 6 and 5 throw.
    // The old border stays when a check fails.
    if (border.left + border.right > rect_.width || border.bottom + border.top > rect_.height)
        throw ArgumentException("Sprite.border: the sides are wider than the sprite");
    border_ = border;
}

namespace {

// What a .sprite file holds.
struct SpriteFile {
    std::shared_ptr<Texture2D> texture;
    // Width and height both 0 mean the whole texture; if only one is 0, the constructor refuses
    // the rect.
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;
    void VisitFields(FieldVisitor& v) {
        v.Field("border", border);
        v.Field("texture", texture);
        v.Field("rect", rect);
        v.Field("pivot", pivot);
        v.Field("pixelsPerUnit", pixelsPerUnit);
    }
};

std::shared_ptr<Sprite> LoadSpriteFile(const AssetFile& file) {
    SpriteFile data;
    file.ReadFields(data);
    // The texture is dereferenced below, so this relies on Fail not returning.
    if (data.texture == nullptr) file.Fail("texture", "a sprite needs a texture");
    // No rect: the whole texture.
    if (data.rect.width == 0.0f && data.rect.height == 0.0f)
        data.rect =
            Rect(0, 0, static_cast<float>(data.texture->width()), static_cast<float>(data.texture->height()));
    // Bad values are reported through the file, so the error belongs to the asset being loaded.
    try {
        auto sprite = Sprite::Create(data.texture, data.rect, data.pivot, data.pixelsPerUnit);
        sprite->SetBorder(data.border);
        return sprite;
    } catch (const ArgumentException& e) {
        file.Fail("", e.what());
    }
}

std::shared_ptr<Sprite> LoadWholeTexture(const AssetFile& file) {
    // The texture of the same file, shared with whoever loads it as a texture.
    std::string why;
    // Asking for Texture2D by the same path selects the texture, not this sprite loader again.
    auto texture =
        std::dynamic_pointer_cast<Texture2D>(content::FindAsset(file.path(), typeid(Texture2D), why));
    if (texture == nullptr) file.Fail("", why);
    return Sprite::Create(
        texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        Vector2(0.5f, 0.5f));
}

} // namespace

GLOAMWICK_ASSET_KIND(Sprite, ".sprite", LoadSpriteFile);
GLOAMWICK_ASSET_KIND(Sprite, ".png", LoadWholeTexture);

} // namespace engine

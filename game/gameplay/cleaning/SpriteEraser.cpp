/*
 * Erases one sprite's opaque pixels from others by comparing them in a shared grid of 100 pixels a
 * unit. ErasableStain::Awake gives each sprite a private texture, and SpriteEraser::Start then
 * pairs the eraser with the stains that have one. For a pair, Touching refreshes the eraser's
 * rectangle, Compute reads both textures over the common area, and Erase clears the target's
 * covered pixels and writes them back. Compute relies on rectangles that already overlap, so
 * Touching has to come first.
 */
#include "game/gameplay/cleaning/SpriteEraser.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/content/Sprite.h"
#include "engine/rendering/SpriteRenderer.h"
#include "game/core/GameEvents.h"
#include "game/core/ISfxPlayer.h"
#include "game/core/PersistentService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gloamwick {

GLOAMWICK_CLASS(ErasableStain, engine::MonoBehaviour) {}
GLOAMWICK_CLASS(SpriteEraser, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Erase);
    GLOAMWICK_METHOD(PlaySound);
    GLOAMWICK_METHOD(StopSound);
}

// The far edges are the smaller of the two right and top edges. Spans 0 to 10 and 6 to 16 give X =
// 6 and Width = 10 - 6 = 4. Spans that merely meet at 10 give Width 0, and so no pixels to
// compare.
PixelRect PixelRect::Intersect(const PixelRect& other) const {
    PixelRect out;
    out.X = std::max(X, other.X);
    out.Y = std::max(Y, other.Y);
    out.Width = std::abs(out.X - std::min(X + Width, other.X + other.Width));
    out.Height = std::abs(out.Y - std::min(Y + Height, other.Y + other.Height));
    return out;
}

void ErasableStain::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("UseCopy", UseCopy);
}

// Without a renderer or sprite, Texture stays null, and SpriteEraser::Start leaves such a stain
// out.
void ErasableStain::Awake() {
    CachedTransform = transform();
    Renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (Renderer == nullptr || Renderer->sprite() == nullptr) return;
    const std::shared_ptr<engine::Sprite>& shown = Renderer->sprite();
    const engine::Texture2D& source = *shown->texture();
    // Only the sprite's own rectangle of its texture is copied: a sheet's other pictures are no dirt.
    const engine::Rect rect = shown->rect();
    const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    CopyTexture = std::make_shared<engine::Texture2D>(w, h, source.format(), false);
    CopyTexture->SetFilterMode(source.filterMode());
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y * w + x)] =
                engine::Color32(source.GetPixel(static_cast<int>(rect.x) + x, static_cast<int>(rect.y) + y));
    CopyTexture->SetPixels32(pixels);
    CopyTexture->Apply();
    // The copy keeps the sprite's pivot, so the picture stays on its object; the shared space's 100
    // pixels a unit are the copy's.
    const engine::Vector2 pivot(rect.width > 0 ? shown->pivot().x / rect.width : 0.0f,
                                rect.height > 0 ? shown->pivot().y / rect.height : 0.0f);
    Renderer->SetSprite(
        engine::Sprite::Create(CopyTexture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                               pivot, kPixelsPerUnit));
    Texture = CopyTexture;
}

// Takes the pivot's distance from the object's position to find the bottom-left corner: position x
// -0.5 with a pivot of 25 pixels at 100 a unit gives -0.75, so X = -75. Only the position is read,
// so rotation and scale do not affect the rectangle. Without a sprite the position itself is the
// corner and the size is the texture's, or zero.
void ErasableStain::FillPixelRect(PixelRect& rect) const {
    const engine::Vector3 p =
        CachedTransform != nullptr ? CachedTransform->position() : transform()->position();
    engine::Vector2 corner(p.x, p.y);
    int width = Texture != nullptr ? Texture->width() : 0,
        height = Texture != nullptr ? Texture->height() : 0;
    if (Renderer != nullptr && Renderer->sprite() != nullptr) {
        const engine::Sprite& sprite = *Renderer->sprite();
        corner = corner - sprite.pivot() / sprite.pixelsPerUnit();
        width = static_cast<int>(sprite.rect().width);
        height = static_cast<int>(sprite.rect().height);
    }
    // Floor and a plain cast part below zero: -12.5 becomes -13 here, where a cast would give -12.
    rect.X = static_cast<std::int32_t>(std::floor(corner.x * kPixelsPerUnit));
    rect.Y = static_cast<std::int32_t>(std::floor(corner.y * kPixelsPerUnit));
    rect.Width = width;
    rect.Height = height;
}

// Uses the same alpha limit as Erase, which sets wiped pixels to alpha 0, so they drop out of this
// count. No texture counts as 0.
int ErasableStain::RemainingPixels() const {
    if (Texture == nullptr) return 0;
    return static_cast<int>(
        std::count_if(Texture->pixelData().begin(), Texture->pixelData().end(),
                      [](const engine::Color32& c) { return engine::Color(c).a >= kOpaque; }));
}

// Both stains must be non-null. The target's rectangle is read here and not again by Touching or
// Compute.
SpriteOverlap SpriteOverlap::Create(ErasableStain* eraser, ErasableStain* target) {
    SpriteOverlap pair;
    pair.Eraser = eraser;
    pair.Target = target;
    eraser->FillPixelRect(pair.EraserRect);
    target->FillPixelRect(pair.TargetRect);
    return pair;
}

// Refreshes the eraser's rectangle, which Compute goes on to use. Edges that meet return true,
// though the common area is then empty.
bool SpriteOverlap::Touching() {
    Eraser->FillPixelRect(EraserRect);
    return EraserRect.Overlaps(TargetRect);
}

// Reads the same shared area from both textures, each in its own coordinates, so index k means the
// same place in both lists. With the eraser at X = 80 and the target at X = 70, an overlap
// starting at 80 is column 0 of the eraser and column 10 of the target.
void SpriteOverlap::Compute() {
    Overlap = EraserRect.Intersect(TargetRect);
    EraserPixels = ReadPixels(EraserRect.ToLocal(Overlap), *Eraser->Texture);
    TargetPixels = ReadPixels(TargetRect.ToLocal(Overlap), *Target->Texture);
}

// Runs Compute itself but not Touching, so call it through IsOverlapping or after a Touching that
// returned true.
bool SpriteOverlap::AnyOpaqueOverlap() {
    Compute();
    if (EraserPixels.size() != TargetPixels.size() || EraserPixels.empty()) return false;
    for (std::size_t k = 0; k < EraserPixels.size(); ++k)
        if (EraserPixels[k].a >= ErasableStain::kOpaque && TargetPixels[k].a >= ErasableStain::kOpaque)
            return true;
    return false;
}

std::vector<engine::Color> SpriteOverlap::ReadPixels(const PixelRect& rect,
                                                     const engine::Texture2D& texture) {
    std::vector<engine::Color> pixels;
    // A negative product turned into size_t would ask for an enormous reservation, hence the floor
    // of zero.
    pixels.reserve(static_cast<std::size_t>(std::max(0, rect.Width * rect.Height)));
    for (int y = 0; y < rect.Height; ++y)
        for (int x = 0; x < rect.Width; ++x)
            pixels.push_back(texture.GetPixel(rect.X + x, rect.Y + y));
    return pixels;
}

// Takes the pixels in the row-by-row order of ReadPixels. The list must hold at least Width *
// Height entries, since k is not checked against its size.
void SpriteOverlap::WritePixels(const PixelRect& rect, engine::Texture2D& texture,
                                const std::vector<engine::Color>& pixels) {
    std::size_t k = 0;
    for (int y = 0; y < rect.Height; ++y)
        for (int x = 0; x < rect.Width; ++x)
            texture.SetPixel(rect.X + x, rect.Y + y, pixels[k++]);
    texture.Apply(false);
}

void SpriteEraser::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Sound", Sound);
    v.Field("Self", Self);
}

// Searches the scene's erasers on each call, so a caller with many stains pays for one search per
// stain.
bool SpriteEraser::IsEraserSprite(const ErasableStain& stain) {
    for (const SpriteEraser* eraser : engine::Object::FindObjectsOfType<SpriteEraser>())
        if (eraser->Self.get() == &stain) return true;
    return false;
}

// Rebuilds both lists from nothing. When Self is unset or has no texture they stay empty, and
// Erase and IsTouchingAny then return false. Stains that appear later are not paired until Start
// runs again.
void SpriteEraser::Start() {
    Targets.clear();
    Overlaps.clear();
    ErasableStain* self = Self.get();
    if (self == nullptr || self->Texture == nullptr) return;
    for (ErasableStain* stain : engine::Object::FindObjectsOfType<ErasableStain>())
        if (stain != self && stain->Texture != nullptr) Targets.push_back(stain);
    for (ErasableStain* target : Targets)
        Overlaps.push_back(SpriteOverlap::Create(self, target));
}

// Returns true when at least one pixel was cleared on some target. The eraser's own texture is
// only read, so it wipes with the same shape next time.
bool SpriteEraser::Erase() {
    bool erased = false;
    for (SpriteOverlap& pair : Overlaps) {
        if (!pair.Touching()) continue;
        pair.Compute();
        int count = 0;
        for (std::size_t k = 0; k < pair.EraserPixels.size() && k < pair.TargetPixels.size(); ++k) {
            if (pair.EraserPixels[k].a >= ErasableStain::kOpaque &&
                pair.TargetPixels[k].a >= ErasableStain::kOpaque) {
                // Only alpha goes to zero and the colour stays. The pixel now fails the opacity
                // test, so a later Erase neither clears nor counts it again.
                pair.TargetPixels[k].a = 0.0f;
                ++count;
                erased = true;
            }
        }
        // Targets that touch without a shared opaque pixel get no texture write and no event.
        if (count == 0) continue;
        SpriteOverlap::WritePixels(pair.TargetRect.ToLocal(pair.Overlap), *pair.Target->Texture,
                                   pair.TargetPixels);
        GameEvents::RaisePixelsWiped(count);
    }
    return erased;
}

bool SpriteEraser::IsTouchingAny() {
    for (SpriteOverlap& pair : Overlaps)
        if (pair.IsOverlapping()) return true;
    return false;
}

void SpriteEraser::PlaySound() {
    if (ISfxPlayer* audio = PersistentService<ISfxPlayer>()) audio->PlayEmitterOf(Sound.get(), false, 0.0f);
}

void SpriteEraser::StopSound() {
    if (ISfxPlayer* audio = PersistentService<ISfxPlayer>()) audio->StopEmitterOf(Sound.get());
}

} // namespace gloamwick

/*
 * Turns a square picture into a wipeable patch: a private texture to paint into, plus one dirty
 * flag per pixel. Awake has Prepare build these from the asset and then shows the copy through a
 * SpriteRenderer. While enabled, a stain stands in a shared registry, which Active exposes to the
 * cleaning tool, and listens for the level's completion, upon which it destroys its object. The
 * tool maps its point with UvAt, then clears pixels one at a time with WipePixel.
 */
#include "game/gameplay/cleaning/Stain.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/content/Resources.h"
#include "engine/content/Sprite.h"
#include "engine/rendering/SpriteRenderer.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"

#include <algorithm>

namespace gloamwick {

GLOAMWICK_CLASS(Stain, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(OnProgressCompleted);
}

namespace {

// The list is created on first use, and the reset hook is registered once along with it. Without
// the hook, pointers to destroyed stains would survive a reset.
std::vector<Stain*>& Registry() {
    static std::vector<Stain*> stains;
    // An engine reset destroys the stains without their OnDisable.
    static const int hook = engine::Engine::AddHook(engine::FramePhase::Reset, [] { stains.clear(); });
    (void)hook;
    return stains;
}

} // namespace

// A view of the live list, not a copy: enabling or disabling a stain changes the list and can
// invalidate the span, so do neither while walking it.
std::span<Stain* const> Stain::Active() {
    return Registry();
}

void Stain::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("AlignOffset", AlignOffset);
    v.Field("DirtyPixelCount", DirtyPixelCount);
    v.Field("Size", Size);
    v.Field("TextureName", TextureName);
    v.Field("PixelsPerUnit", PixelsPerUnit);
}

// The stored values are saved first because Prepare overwrites both. Two zeros mean nothing was
// stored, so no warning is given. If Prepare fails, renderer_ stays null and UvAt refuses every
// point, which keeps the tool off this stain.
void Stain::Awake() {
    const std::int32_t storedCount = DirtyPixelCount;
    const std::int32_t storedSize = Size;
    if (!Prepare()) return;
    if ((storedCount != 0 || storedSize != 0) && (storedCount != DirtyPixelCount || storedSize != Size))
        engine::Debug::LogWarning("Stain '" + gameObject()->name() + "': stored size " +
                                  std::to_string(storedSize) + " and count " + std::to_string(storedCount) +
                                  " do not match picture '" + TextureName + "' (" + std::to_string(Size) +
                                  ", " + std::to_string(DirtyPixelCount) + "); the picture's are used");
    renderer_ = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (renderer_ == nullptr) renderer_ = gameObject()->AddComponent<engine::SpriteRenderer>();
    renderer_->SetSprite(engine::Sprite::Create(
        Texture, engine::Rect(0, 0, static_cast<float>(Size), static_cast<float>(Size)),
        engine::Vector2(0.5f, 0.5f), PixelsPerUnit));
}

bool Stain::Prepare() {
    DirtyPixelCount = 0;
    auto picture = engine::Resources::Load<engine::Texture2D>(std::string(kPictureFolder) + TextureName);
    // Size stands for both sides and is the row length in Size * y + x, so a picture that is not
    // square is refused like a missing one.
    if (picture == nullptr || picture->width() != picture->height()) {
        engine::Debug::LogError("Stain '" + gameObject()->name() + "': no square picture at '" +
                                kPictureFolder + TextureName + ".png'");
        Size = 0;
        DirtyFlags.clear();
        Texture = nullptr;
        return false;
    }
    // A copy of its own: wiping paints into it, and the next stain from the same picture (or the
    // next visit of the level) starts from the clean asset.
    Texture = std::make_shared<engine::Texture2D>(picture->width(), picture->height(),
                                                  engine::TextureFormat::ARGB4444, false);
    Texture->SetPixels32(picture->pixelData());
    Texture->SetFilterMode(engine::FilterMode::Point);
    Texture->Apply();
    Size = Texture->width();
    DirtyFlags.assign(static_cast<std::size_t>(Size) * static_cast<std::size_t>(Size), 0);
    const ColorPalette* palette = GameManager::ColorPalette();
    // Without a palette the threshold is 0, and every pixel counts as dirty, even a fully
    // transparent one.
    const float threshold = palette != nullptr ? palette->DirtyAlphaThreshold : 0.0f;
    const std::vector<engine::Color32>& pixels = Texture->pixelData();
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const std::size_t index = static_cast<std::size_t>(Size * y + x);
            // Alpha is scaled to 0..1 before comparing: at a threshold of 0.5, 128 (0.502) is
            // dirty and 127 (0.498) is not.
            if (static_cast<float>(pixels[index].a) / 255.0f >= threshold) {
                DirtyFlags[index] = 1;
                ++DirtyPixelCount;
            }
        }
    }
    engine::Debug::Log("Stain '" + gameObject()->name() + "': " + std::to_string(DirtyPixelCount) +
                       " dirty pixels");
    return true;
}

void Stain::OnEnable() {
    Registry().push_back(this);
    GameEvents::add_ProgressCompleted({this, &Stain::OnProgressCompleted});
    subscribed_ = true;
}

// Undoes OnEnable. The handler is removed with the same object and method pair it was added with,
// and subscribed_ keeps a second call from removing it again.
void Stain::OnDisable() {
    std::erase(Registry(), this);
    if (subscribed_) GameEvents::remove_ProgressCompleted({this, &Stain::OnProgressCompleted});
    subscribed_ = false;
}

// Destroys the whole game object, not just this component.
void Stain::OnProgressCompleted() {
    engine::Object::Destroy(gameObject());
}

void Stain::AlignTo(engine::Vector3 target) {
    const engine::Vector3 p = transform()->position();
    const engine::Vector3 c = renderer_ != nullptr ? renderer_->bounds().center() : p;
    // Shifts the object by the gap between the target and the aligned point. With position 2, box
    // centre 2.5, offset 0.25 and target 10, x becomes 10 + (2 - 2.75) = 9.25; the centre then
    // lies at 9.75 and its offset point at 10. Without a renderer the position serves as the
    // centre.
    const engine::Vector3 moved = target + (p - (c + AlignOffset));
    transform()->SetPosition(engine::Vector3(moved.x, moved.y, 0.1f));
}

bool Stain::UvAt(engine::Vector2 world, engine::Vector2& uv) const {
    if (renderer_ == nullptr || Size < 1) return false;
    const engine::Bounds box = renderer_->bounds();
    const engine::Vector3 min = box.min();
    const engine::Vector3 size = box.size();
    // A flat box would divide by zero below.
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    const float u = (world.x - min.x) / size.x;
    const float v = (world.y - min.y) / size.y;
    // Both edges count as inside, so u or v can be exactly 1, and a caller turning them into pixel
    // indices has to clamp.
    if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) return false;
    // A flipped sprite shows its picture mirrored, so the coordinate is mirrored back: u = 0.25 on
    // screen is 0.75 in the texture.
    uv = engine::Vector2(renderer_->flipX() ? 1.0f - u : u, renderer_->flipY() ? 1.0f - v : v);
    return true;
}

// x and y must lie in 0..Size - 1; nothing is checked here, and WalkDisc does the clamping. The
// caller applies the texture after a batch of pixels. DirtyPixelCount is left alone, so it remains
// the starting total rather than what is left.
bool Stain::WipePixel(int x, int y, engine::Color colour) {
    std::uint8_t& flag = DirtyFlags[static_cast<std::size_t>(Size * y + x)];
    if (flag == 0) return false;
    Texture->SetPixel(x, y, colour);
    flag = 0;
    return true;
}

} // namespace gloamwick

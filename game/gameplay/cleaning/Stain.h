#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/content/Texture2D.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace gloamwick {

// A patch of dirt on the floor: its picture (art/stains/<TextureName>.png, copied so that wiping
// never touches the shared asset), shown by the object's SpriteRenderer, and the grid of its dirty
// pixels that the cleaning tool clears. The level's total is the sum of the stains' dirty counts;
// when the level reports 100 % clean every stain still there removes itself.
class Stain : public engine::MonoBehaviour {
  public:
    // Where stain pictures are looked up.
    static constexpr const char* kPictureFolder = "art/stains/";

    // From the centre of the stain's drawn box to the point AlignTo puts on its target.
    engine::Vector3 AlignOffset;
    // Worked out from the picture when the stain loads (Prepare); a stored value that differs is
    // reported and replaced, so the level's total always matches what can be wiped.
    std::int32_t DirtyPixelCount = 0;
    // Width (and height) of the square picture in pixels.
    std::int32_t Size = 0;
    // The stain's own copy of its picture; the tool paints wiped pixels into it.
    std::shared_ptr<engine::Texture2D> Texture;
    // One flag per pixel, row by row from the bottom (index Size * y + x): still dirty.
    std::vector<std::uint8_t> DirtyFlags;
    std::string TextureName;
    // The picture's pixels to a world unit.
    float PixelsPerUnit = 64.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnProgressCompleted();
    // Size, flags and count from the picture: a pixel is dirty when its alpha is at least the
    // palette's dirt threshold. False (and an error naming the stain) when there is no picture.
    bool Prepare();
    // Moves the stain so that the point AlignOffset from the centre of its drawn box lands on
    // target (x and y); z becomes 0.1.
    void AlignTo(engine::Vector3 target);

    // The texture coordinate (0..1 across the picture) of a world point over the stain's quad; false
    // when the point is outside it.
    bool UvAt(engine::Vector2 world, engine::Vector2& uv) const;
    bool IsDirty(int x, int y) const { return DirtyFlags[static_cast<std::size_t>(Size * y + x)] != 0; }
    // Paints the pixel with `colour` and clears its flag; false when it was already clean.
    bool WipePixel(int x, int y, engine::Color colour);

    // The enabled stains, in the order they came into play.
    static std::span<Stain* const> Active();

  private:
    engine::SpriteRenderer* renderer_ = nullptr;
    bool subscribed_ = false;
};

} // namespace gloamwick

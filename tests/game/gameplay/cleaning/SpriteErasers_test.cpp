// Sprite erasers on sprite stains: the shared pixel space, what counts as opaque, the private copies,
// and the level total that holds the sprite stains' pixels too.
#include "tests/game/gameplay/cleaning/StainWorld.h"

#include "engine/content/Sprite.h"
#include "game/gameplay/cleaning/SpriteEraser.h"
#include "game/gameplay/level/LevelProgressTracker.h"

using namespace gloamwick;
using gloamwick::testing::CleaningLog;

namespace {

// Sprite stains and the mop that erases them, on top of the stain world's saved level and event
// log. Sprites here have 100 pixels to a unit, not the 10 of the picture stains, so 0.01 in a
// position is one pixel.
class SpriteErasers : public gloamwick::testing::StainWorld {
  protected:
    // A sprite of `size` pixels whose every pixel has alpha `alpha`, its corner at (x, y), pivot at
    // the corner and 100 pixels a unit.
    ErasableStain& SpriteStain(const std::shared_ptr<engine::Texture2D>& texture, float x, float y) {
        engine::GameObject* object = Make("Sprite stain");
        // Kept asleep until the position and sprite are set, so that the stain wakes with both in
        // place.
        object->SetActive(false);
        object->transform()->SetPosition(engine::Vector3(x, y, 0));
        object->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create(
            texture,
            engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
            engine::Vector2(0, 0), 100.0f));
        auto* stain = object->AddComponent<ErasableStain>();
        object->SetActive(true);
        return *stain;
    }
    // Each call makes a new texture, so two stains share pixels only if a test passes the same
    // pointer twice.
    static std::shared_ptr<engine::Texture2D> Filled(int size, float alpha) {
        auto texture = std::make_shared<engine::Texture2D>(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                texture->SetPixel(x, y, engine::Color(0.4f, 0.3f, 0.2f, alpha));
        return texture;
    }
    // Turns a stain into an eraser that knows itself as Self, then runs one frame. Place the
    // stains it should meet before calling this: the tests read Overlaps straight afterwards.
    SpriteEraser& Eraser(ErasableStain& self) {
        auto* eraser = self.gameObject()->AddComponent<SpriteEraser>();
        eraser->Self = &self;
        Step();
        return *eraser;
    }
};

} // namespace

TEST_F(SpriteErasers, OpaqueOverOpaqueIsErasedInTheCopyAndCounted) {
    const auto shared = Filled(10, 1.0f);
    ErasableStain& stain = SpriteStain(shared, 0, 0);
    // 0.08 units is pixel 8, so the mop spans 8 to 11 and the stain 0 to 9. They share columns and
    // rows 8 and 9, which makes 4 pixels and leaves 96 of 100.
    ErasableStain& mop = SpriteStain(Filled(4, 1.0f), 0.08f, 0.08f); // 2 × 2 pixels over the corner
    SpriteEraser& eraser = Eraser(mop);
    ASSERT_EQ(eraser.Overlaps.size(), 1u);
    EXPECT_TRUE(eraser.IsTouchingAny());
    EXPECT_TRUE(eraser.Erase());
    EXPECT_EQ(CleaningLog::Get().wiped, (std::vector<int>{4}));
    EXPECT_EQ(stain.RemainingPixels(), 96);
    // Pixel (9, 9) lies inside the overlap, so it would be transparent here if the erasing had
    // reached the shared texture.
    EXPECT_EQ(shared->GetPixel(9, 9).a, 1.0f) << "the shared texture is never erased";
    // The mop has not moved and its 4 pixels are already clear, so a second pass returns false and
    // adds no report to the log.
    EXPECT_FALSE(eraser.Erase());
    EXPECT_EQ(CleaningLog::Get().wiped.size(), 1u);
}

TEST_F(SpriteErasers, TheOpacityRuleAndTheEdgesThatOnlyTouch) {
    struct Case {
        const char* what;
        float stainAlpha, eraserAlpha, x;
        bool erased;
    };
    // An offset of 0.05 overlaps 5 columns of 10 rows, so in the first three rows alpha alone
    // decides; 0.05 itself still counts, although the palette's dirt threshold is 0.5. At 0.10 the
    // mop starts at column 10, one past the stain's last.
    const Case cases[] = {
        {"alpha 0.05 is opaque", 0.05f, 1.0f, 0.05f, true},
        {"alpha 0.049 is not", 0.049f, 1.0f, 0.05f, false},
        {"a transparent eraser erases nothing", 1.0f, 0.0f, 0.05f, false},
        {"rectangles that share an edge only touch", 1.0f, 1.0f, 0.10f, false},
    };
    for (const Case& c : cases) {
        // The log is a static that the fixture resets once per test, not once per case.
        CleaningLog::Get().wiped.clear();
        ErasableStain& stain = SpriteStain(Filled(10, c.stainAlpha), 0, 0);
        ErasableStain& mop = SpriteStain(Filled(10, c.eraserAlpha), c.x, 0);
        SpriteEraser& eraser = Eraser(mop);
        EXPECT_EQ(eraser.Erase(), c.erased) << c.what;
        EXPECT_EQ(!CleaningLog::Get().wiped.empty(), c.erased) << c.what;
        // Both go at once, so that the next case's mop cannot meet stains left over from this one.
        engine::Object::DestroyImmediate(mop.gameObject());
        engine::Object::DestroyImmediate(stain.gameObject());
    }
}

TEST_F(SpriteErasers, ANegativePositionFloorsIntoTheSharedSpace) {
    // -0.055 units is -5.5 pixels, which floors to -6; cutting off the fraction would give -5 and
    // shift the stain by a pixel against its neighbours.
    ErasableStain& stain = SpriteStain(Filled(10, 1.0f), -0.055f, -0.055f);
    PixelRect rect;
    stain.FillPixelRect(rect);
    EXPECT_EQ(rect.X, -6);
    EXPECT_EQ(rect.Y, -6);
    EXPECT_EQ(rect.Width, 10);
}

TEST_F(SpriteErasers, TheLevelTotalHoldsTheSpriteStainsButNotTheEraser) {
    SpriteStain(Filled(10, 1.0f), 0, 0);
    ErasableStain& mop = SpriteStain(Filled(4, 1.0f), 0, 0);
    Eraser(mop);
    // Added once the mop is already an eraser, then given a frame to count. The stain's 10 × 10
    // pixels make 100; with the mop's 16 the total would be 116.
    auto* tracker = Make("Level Progress")->AddComponent<LevelProgressTracker>();
    Step();
    EXPECT_EQ(tracker->TotalPixels, 100);
}

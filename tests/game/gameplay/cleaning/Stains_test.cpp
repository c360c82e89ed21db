// The mop on the stains: the disc it clears, what it reports, the one upload per stain and call,
// the stains' own copies of their pictures, the look-ahead for dirt under the tool, and the stains
// that go when the level is spotless.
#include "tests/game/gameplay/cleaning/StainWorld.h"

#include "engine/content/Texture2D.h"

#include <cstdlib>

using namespace gloamwick;
using gloamwick::testing::CleaningLog;

namespace {

class Stains : public gloamwick::testing::StainWorld {};

int Flags(const Stain& stain) {
    int count = 0;
    for (auto flag : stain.DirtyFlags)
        count += flag != 0 ? 1 : 0;
    return count;
}

} // namespace

TEST_F(Stains, APictureGivesItsSizeFlagsAndCountAndShowsAPrivateCopy) {
    Picture("half", 8, [](int x, int) { return x < 4; });
    Stain& stain = PlaceStain("half", 0, 0);
    EXPECT_EQ(stain.Size, 8);
    EXPECT_EQ(stain.DirtyPixelCount, 32);
    EXPECT_TRUE(stain.IsDirty(0, 7));
    EXPECT_FALSE(stain.IsDirty(4, 0));
    ASSERT_NE(stain.Texture, nullptr);
    EXPECT_NE(stain.Texture, engine::Resources::Load<engine::Texture2D>("art/stains/half"));
    EXPECT_EQ(stain.Texture->filterMode(), engine::FilterMode::Point);

    // Wiping paints the stain's copy, never the shared picture the next stain starts from.
    Mop(Over(8, 1, 1).x, Over(8, 1, 1).y).BrushRadius = 20;
    EXPECT_TRUE(Mop(Over(8, 1, 1).x, Over(8, 1, 1).y).Wipe());
    EXPECT_EQ(Flags(stain), 0);
    EXPECT_EQ(stain.Texture->GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(engine::Resources::Load<engine::Texture2D>("art/stains/half")->GetPixel(0, 0).a, 1.0f);
    EXPECT_EQ(PlaceStain("half", 5, 5).DirtyPixelCount, 32);
}

TEST_F(Stains, TheDiscClearsEachDirtyPixelOnceAndReportsWhatTurnedClean) {
    struct Case {
        const char* what;
        int px, py, radius;
    };
    const Case cases[] = {
        {"in the middle", 20, 20, 5},
        {"at the corner, folded onto the border", 0, 0, 6},
        {"at the far edge", 39, 39, 3},
        {"radius 0: the centre only", 10, 30, 0},
    };
    Picture("full", 40, [](int, int) { return true; });
    for (const Case& c : cases) {
        CleaningLog::Get().wiped.clear();
        Stain& stain = PlaceStain("full", 0, 0);
        const int before = Flags(stain);
        const engine::Vector2 at = Over(40, static_cast<float>(c.px), static_cast<float>(c.py));
        CleaningTool& mop = Mop(at.x, at.y);
        mop.BrushRadius = c.radius;
        const auto version = stain.Texture->appliedVersion();
        ASSERT_TRUE(mop.Wipe()) << c.what;
        EXPECT_EQ(stain.Texture->appliedVersion(), version + 1) << c.what << ": one upload";
        ASSERT_EQ(CleaningLog::Get().wiped.size(), 1u) << c.what;
        EXPECT_EQ(CleaningLog::Get().wiped[0], before - Flags(stain)) << c.what;
        EXPECT_FALSE(stain.IsDirty(c.px, c.py)) << c.what;
        // The same disc again finds nothing: no report, no upload.
        EXPECT_FALSE(mop.Wipe()) << c.what;
        EXPECT_EQ(CleaningLog::Get().wiped.size(), 1u) << c.what;
        EXPECT_EQ(stain.Texture->appliedVersion(), version + 1) << c.what;
        engine::Object::DestroyImmediate(stain.gameObject());
    }
}

TEST_F(Stains, TwoStainsUnderTheMopAreWipedInOneCallEachWithItsOwnCount) {
    Picture("full", 20, [](int, int) { return true; });
    Picture("dot", 20, [](int x, int y) { return x == 10 && y == 10; });
    Stain& big = PlaceStain("full", 0, 0, 0.1f);
    Stain& dot = PlaceStain("dot", 0, 0, 0.2f);
    CleaningTool& mop = Mop(Over(20, 10, 10).x, Over(20, 10, 10).y);
    mop.BrushRadius = 2;
    ASSERT_TRUE(mop.Wipe());
    EXPECT_EQ(mop.HitCount, 2);
    EXPECT_EQ(CleaningLog::Get().wiped, (std::vector<int>{big.DirtyPixelCount - Flags(big), 1}));
    EXPECT_EQ(Flags(dot), 0);

    // A stain beyond the mop's reach, or on a layer it does not look at, is not touched.
    Stain& deep = PlaceStain("full", 0, 0, 0.9f);
    mop.StainLayers = engine::LayerMask(~(1 << 5));
    big.gameObject()->SetLayer(5);
    mop.BrushRadius = 20;
    EXPECT_FALSE(mop.Wipe());
    EXPECT_EQ(Flags(deep), deep.DirtyPixelCount);
}

TEST_F(Stains, TheMopSeesDirtWithinHalfItsRadius) {
    Picture("ten", 40, [](int x, int y) { return x == 30 && y == 20; });
    Picture("fifteen", 40, [](int x, int y) { return x == 35 && y == 20; });
    Stain& near = PlaceStain("ten", 0, 0);
    CleaningTool& mop = Mop(Over(40, 20, 20).x, Over(40, 20, 20).y);
    EXPECT_TRUE(mop.IsOverStain());
    engine::Object::DestroyImmediate(near.gameObject());
    PlaceStain("fifteen", 0, 0);
    EXPECT_FALSE(mop.IsOverStain());
    EXPECT_TRUE(CleaningLog::Get().wiped.empty());
    // Off the quad there is no stain at all.
    EXPECT_FALSE(Mop(10, 10).IsOverStain());
    EXPECT_FALSE(Mop(10, 10).Wipe());
}

TEST_F(Stains, ASpotlessLevelTakesEveryStainAway) {
    Picture("full", 8, [](int, int) { return true; });
    PlaceStain("full", 0, 0);
    PlaceStain("full", 3, 0);
    GameEvents::RaiseProgressCompleted();
    Step();
    EXPECT_TRUE(Stain::Active().empty());
    EXPECT_TRUE(engine::Object::FindObjectsOfType<Stain>().empty());
}

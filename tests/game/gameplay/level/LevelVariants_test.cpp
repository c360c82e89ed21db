// The level's set-up at its start: pieces removed by chance, pieces competing for slots, the stain
// variants kept under the placed piece, the tiered item lists and the rich-text colour tags.
#include "tests/game/gameplay/cleaning/StainWorld.h"

#include "game/gameplay/cleaning/StainVariantHandler.h"
#include "game/gameplay/interaction/Interactable.h"
#include "game/gameplay/level/LevelProgressTracker.h"
#include "game/gameplay/level/LevelVariant.h"
#include "game/gameplay/level/RichTextColor.h"
#include "game/gameplay/level/TieredItemList.h"

using namespace gloamwick;

namespace {

// The tests lay out pieces, slots and stains by hand, then let a single pruning pass or the first
// step of the level settle which of them remain. Pruning removes pieces by chance, moves the
// winners onto their slots and lets a slot's handler keep the stain that suits its piece. Because
// objects vanish along the way, survival is read through handles taken beforehand and not through
// the references the helpers return.
class LevelVariants : public gloamwick::testing::StainWorld {
  protected:
    LevelVariant& Piece(const std::string& name, int order) {
        engine::GameObject* object = Make(name);
        auto* piece = object->AddComponent<LevelVariant>();
        piece->Order = order;
        return *piece;
    }
    // The slot's x is where a winning piece should end up. A test picks a handler type when the
    // slot has to do more than hold a place.
    template <class Handler = PlacementHandler> Handler& Slot(float x) {
        engine::GameObject* object = Make("Slot");
        object->transform()->SetPosition(engine::Vector3(x, 0, 0));
        return *object->AddComponent<Handler>();
    }
    // Taken while the object lives; reads null once it is gone.
    using Handle = engine::Ref<engine::GameObject>;
};

} // namespace

TEST_F(LevelVariants, ChanceOneAlwaysRemovesAndTheHigherOrderTakesTheOnlySlot) {
    LevelVariant& doomed = Piece("Doomed", 0);
    doomed.RandomRemoval = true;
    doomed.Chance = 1.0f;
    const Handle doomedObject = doomed.gameObject();
    PlacementHandler& slot = Slot(4);
    LevelVariant& first = Piece("First", 5);
    LevelVariant& second = Piece("Second", 1);
    // Both pieces want the same single slot. Order 5 beats order 1, and the loser is removed
    // because it has slots to choose from but none left.
    first.Slots = {&slot};
    second.Slots = {&slot};
    const Handle secondObject = second.gameObject();
    engine::GameObject* part = Make("Part");
    part->transform()->SetPosition(engine::Vector3(1, 1, 0));
    // The part is no child of the piece, so it has to be moved along: the piece goes from x 0 to
    // 4, and the part from 1 to 5.
    first.Parts = {part->transform()};
    LevelVariant& stays = Piece("Stays", 0);
    // A piece without slots does not compete. It is neither moved nor removed.
    stays.transform()->SetPosition(engine::Vector3(-3, 0, 0));

    LevelVariantPruner::PruneAll();
    EXPECT_FALSE(doomedObject);
    EXPECT_FALSE(secondObject);
    EXPECT_FALSE(slot.Armed);
    EXPECT_EQ(first.transform()->position().x, 4.0f);
    EXPECT_EQ(part->transform()->position().x, 5.0f) << "the part keeps its offset";
    EXPECT_EQ(stays.transform()->position().x, -3.0f);
}

TEST_F(LevelVariants, TheStainThatSuitsThePlacedPieceStaysUnderItAndAnEmptySpotLosesBoth) {
    Picture("full", 8, [](int, int) { return true; });
    struct Case {
        int promptType;
        bool keepsType2, keepsType3;
    };
    for (const Case c : {Case{2, true, false}, Case{3, false, true}, Case{5, false, false}}) {
        auto& handler = Slot<StainVariantHandler>(2);
        // Both stains start at x 9, away from the slot at x 2, so the position check below proves
        // that the kept one was moved under the piece.
        Stain& forType2 = PlaceStain("full", 9, 9);
        Stain& forType3 = PlaceStain("full", 9, 9);
        handler.StainForType2 = forType2.gameObject();
        handler.StainForType3 = forType3.gameObject();
        LevelVariant& piece = Piece("Piece", 0);
        piece.gameObject()->AddComponent<Interactable>()->PromptType = c.promptType;
        piece.Slots = {&handler};
        const Handle type2 = forType2.gameObject();
        const Handle type3 = forType3.gameObject();
        LevelVariantPruner::PruneAll();
        EXPECT_EQ(static_cast<bool>(type2), c.keepsType2) << c.promptType;
        EXPECT_EQ(static_cast<bool>(type3), c.keepsType3) << c.promptType;
        if (c.keepsType2) {
            EXPECT_NEAR(forType2.transform()->position().x, 2.0f, 1e-5f);
        }
        // Everything left over is destroyed at once, otherwise this round's piece and slot would
        // take part in the next round's pruning. The stains are reached through their handles
        // because either may be gone already.
        engine::Object::DestroyImmediate(piece.gameObject());
        engine::Object::DestroyImmediate(handler.gameObject());
        if (type2) engine::Object::DestroyImmediate(type2.get());
        if (type3) engine::Object::DestroyImmediate(type3.get());
    }
    auto& unused = Slot<StainVariantHandler>(0);
    unused.StainForType2 = PlaceStain("full", 0, 0).gameObject();
    const Handle lonely = unused.StainForType2;
    // No pruning is called here. The slot's own start has to notice that nothing stands on it.
    Step();
    EXPECT_FALSE(lonely);
}

// However the level lists them, a place nothing stands at has lost its stain before the progress
// tracker counts the level's dirt: here the tracker comes first in a level switched on at once.
TEST_F(LevelVariants, TheTrackerListedFirstStillCountsOnlyTheStainsThePlacesKept) {
    Picture("full", 8, [](int, int) { return true; });
    engine::GameObject* level = Make("Level");
    // Building under an inactive parent holds back the start of the parts until the whole level is
    // switched on together.
    level->SetActive(false);
    auto* tracker = Make("Level Progress", level->transform())->AddComponent<LevelProgressTracker>();
    auto* unused = Make("Slot", level->transform())->AddComponent<StainVariantHandler>();
    Stain& spill = PlaceStain("full", 0, 0);
    Stain& kept = PlaceStain("full", 5, 0);
    spill.transform()->SetParent(level->transform());
    kept.transform()->SetParent(level->transform());
    unused->StainForType3 = spill.gameObject();
    level->SetActive(true);
    Step();
    EXPECT_FALSE(unused->StainForType3);
    // Each stain has 8 x 8 = 64 dirty pixels, so counting too early would give 128 in place of 64.
    EXPECT_EQ(tracker->TotalPixels, kept.DirtyPixelCount);
}

TEST_F(LevelVariants, TiersUpToTheLevelAndColourTags) {
    auto* list = Make("Items")->AddComponent<TieredItemList>();
    engine::GameObject* a = Make("a");
    engine::GameObject* b = Make("b");
    // Tiers add up and their level is inclusive: level 2 already gives a, and level 9 gives both
    // in tier order.
    list->Tiers = {{2, {a}}, {5, {b}}};
    EXPECT_TRUE(list->ItemsUpTo(1).empty());
    EXPECT_EQ(list->ItemsUpTo(2), (std::vector<engine::GameObject*>{a}));
    EXPECT_EQ(list->ItemsUpTo(9), (std::vector<engine::GameObject*>{a, b}));
    // Half of 255 is 127.5 and comes out as 7F (127), not 80. The next line checks that 235/255
    // and 4/255 return as EB and 04 without losing one. Alpha is left out and reads FF.
    EXPECT_EQ(RichTextColor::HexCode(1, 0.5f, 0), "FF7F00FF");
    EXPECT_EQ(RichTextColor::HexCode(1, 0.92156863f, 0.015686275f), "FFEB04FF");
    EXPECT_EQ(RichTextColor::Wrap("hi", 1, 0, 0), "<color=#FF0000FF>hi</color>");
}

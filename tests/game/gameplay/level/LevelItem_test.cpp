// Level items and the unlock pickups: collected once, gone in the modes they do not belong to, and
// gone at start when what they give is held already.
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/rendering/SpriteRenderer.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "game/gameplay/level/LevelItem.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/platform/PlatformServices.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

// Places items in a small world with a game manager, a level manager and a progress record, and
// checks when they are collected and when they remove themselves. Collecting raises a static event
// that the function below counts, and writes unlocks to the record. Removal is decided as an item
// starts, from the game mode or the record, so those are set before the world is stepped.
int collected = 0;
void CountCollected(LevelItem*) {
    ++collected;
}

class LevelItemTest : public TestWorld {
  protected:
    LevelItemTest() {
        engine::GameObject* persistent = Make("Persistent");
        game = persistent->AddComponent<GameManager>();
        levels = persistent->AddComponent<LevelManager>();
        persistent->AddComponent<PlatformServices>(); // the unlocks report their achievements
        // The record is created by hand, as the pickups read it when they start and write to it
        // when collected.
        levels->Progress = std::make_unique<ProgressRecord>();
        // The counter is shared by all tests in the program, so each one starts it from zero.
        collected = 0;
        GameEvents::add_ItemCollected(&CountCollected);
    }
    // The event is static and would keep the handler, and count twice, if a test left it
    // registered.
    ~LevelItemTest() override { GameEvents::remove_ItemCollected(&CountCollected); }
    // The renderer and the collider are added before T, which is expected to hold them as
    // OwnRenderer and Collider.
    template <class T> T* Item(const char* name) {
        engine::GameObject* object = Make(name);
        object->AddComponent<engine::SpriteRenderer>();
        object->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        return object->AddComponent<T>();
    }
    bool Exists(const char* name) { return engine::GameObject::Find(name) != nullptr; }

    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
};

TEST_F(LevelItemTest, AnItemIsCollectedOnceAndWakesItsEntity) {
    auto* coin = Item<LevelItem>("Coin");
    // The entity is only a child of the coin; no line links the two, so the item has to find it
    // below itself.
    engine::GameObject* glint = Make("Glint", coin->transform());
    auto* entity = glint->AddComponent<GameEntity>();
    Step(1);
    EXPECT_FALSE(entity->IsActive()) << "hidden until the item is taken";
    coin->Collect();
    // The second call must neither raise the event again nor undo anything.
    coin->Collect();
    EXPECT_EQ(collected, 1);
    EXPECT_TRUE(coin->Collected);
    EXPECT_FALSE(coin->OwnRenderer->enabled());
    EXPECT_FALSE(coin->Collider->enabled());
    EXPECT_FALSE(coin->enabled());
    EXPECT_TRUE(entity->IsActive());
}

TEST_F(LevelItemTest, ItemsLeaveTheModesTheyDoNotBelongTo) {
    struct Case {
        int mode;
        bool item, storyOnly;
    };
    // Each row gives the mode and whether the plain item and the story object stay. Mode 0 keeps
    // both, mode 1 only the plain item, and 13 and 16 neither.
    for (const Case c :
         {Case{0, true, true}, Case{1, true, false}, Case{13, false, false}, Case{16, false, false}}) {
        game->Mode = c.mode;
        Item<LevelItem>("Coin");
        Item<GameStateToggledObject>("Charm");
        Step(2);
        EXPECT_EQ(Exists("Coin"), c.item) << "mode " << c.mode;
        EXPECT_EQ(Exists("Charm"), c.storyOnly) << "mode " << c.mode;
        // Survivors go at once, because the next row looks objects up by the same names and would
        // otherwise find these.
        for (const char* name : {"Coin", "Charm"})
            if (engine::GameObject* left = engine::GameObject::Find(name))
                engine::Object::DestroyImmediate(left);
    }
}

TEST_F(LevelItemTest, AStoryObjectKeepsItsLayerWhileItsPromptShows) {
    auto* charm = Item<GameStateToggledObject>("Charm");
    Step(1);
    const int first = engine::ProjectSettings::NameToLayer(GameStateToggledObject::kFirstLayer);
    const int second = engine::ProjectSettings::NameToLayer(GameStateToggledObject::kSecondLayer);
    // An unknown layer name gives a negative number, and the comparisons below would then mean
    // nothing.
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    charm->SetSecondLayer();
    EXPECT_EQ(charm->gameObject()->layer(), second);
    charm->ShowPrompt(true);
    charm->SetFirstLayer();
    EXPECT_EQ(charm->gameObject()->layer(), second) << "not while its prompt shows";
    charm->HidePrompt(true, true);
    charm->SetFirstLayer();
    EXPECT_EQ(charm->gameObject()->layer(), first);
}

TEST_F(LevelItemTest, PickupsWhoseRewardIsHeldAreGoneAtStart) {
    levels->Progress->SetFlag(3);
    levels->Progress->Levels[22].Unlocked = true;
    // The index is set after the component is added, which works because the check against the
    // record waits for the first step.
    Item<VariantPickup>("Held Variant")->VariantIndex = 3;
    auto* variant = Item<VariantPickup>("New Variant");
    variant->VariantIndex = 4;
    Item<LevelUnlockPickup>("Held Level")->LevelIndex = 22;
    auto* key = Item<LevelUnlockPickup>("New Level");
    key->LevelIndex = 23;
    // Flag 3 and level 22 are held, so their pickups go; 4 and 23 are not, so theirs stay to be
    // collected.
    Step(2);
    EXPECT_FALSE(Exists("Held Variant"));
    EXPECT_TRUE(Exists("New Variant"));
    EXPECT_FALSE(Exists("Held Level"));
    ASSERT_TRUE(Exists("New Level"));
    variant->Collect();
    EXPECT_TRUE(levels->Progress->GetFlag(4));
    key->Collect(); // which entry a number reaches depends on the build's scenes: the record says so
    EXPECT_TRUE(levels->Progress->NewLevelUnlocked);
}

} // namespace
} // namespace gloamwick::testing

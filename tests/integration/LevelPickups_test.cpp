// The finds of the story levels from the real content: a scripted run of a level picks up its key,
// which opens an extra that the extra page shows open after a restart and loads from there; a key or
// rosette whose reward is had already is gone when the level starts, and so is every find outside
// story mode.
#include "tests/integration/LevelRun.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/SceneIndex.h"
#include "game/gameplay/level/LevelItem.h"
#include "game/presentation/EntryMenuPage.h"
#include "game/presentation/MenuPage.h"
#include "game/presentation/TintedMenuPage.h"

#include <functional>

namespace gloamwick::testing {
namespace {

constexpr int kKitchen = 2;     // level 2 holds the key to extra 1
constexpr int kFirstExtra = 20; // its level entry
constexpr int kExtraScene = 21; // and its build index

class LevelPickups : public LevelRun {
  protected:
    LevelPickups() { Start(); }

    void Load(int buildIndex) {
        engine::SceneManager::LoadSceneImmediate(buildIndex);
        Step(5);
        ASSERT_EQ(ActiveScene(), buildIndex);
    }
    void Tap(engine::GameObject* control) {
        ASSERT_NE(control, nullptr);
        const engine::Vector2 at = control->GetComponent<engine::RectTransform>()->screenRect().center();
        input_->Touch(0, at.x, at.y);
        Step(2);
        input_->Lift(0);
        Step(2);
    }
    static ProgressRecord& Progress() { return *GameManager::LevelManager()->Progress; }
};

TEST_F(LevelPickups, TheKitchensKeyIsPickedUpOnTheRunAndItsExtraOpensOnTheExtraPage) {
    ASSERT_FALSE(Progress().IsLevelUnlocked(kFirstExtra));
    Load(kKitchen);
    ASSERT_NE(engine::GameObject::Find("Key"), nullptr);
    LevelDriver driver(*input_, [this](int frames) { Step(frames); });
    ASSERT_TRUE(driver.Finish()) << driver.Failure();
    EXPECT_TRUE(Progress().IsLevelUnlocked(kFirstExtra));
    EXPECT_TRUE(Progress().NewLevelUnlocked);

    Start();
    ASSERT_TRUE(Progress().IsLevelUnlocked(kFirstExtra)) << "saved with the level's end";
    ExtraLevelPage& extras = dynamic_cast<ExtraLevelPage&>(*MenuPages::Instance()->Page4);
    Step(20);
    Tap(MainMenu::Instance()->Entries[3]->gameObject()); // the main menu's extras entry
    Step(20);
    ASSERT_EQ(MenuPages::Instance()->Current.get(), &extras);
    EXPECT_FLOAT_EQ(extras.CurrentPage, 0.0f);
    EXPECT_NEAR(extras.LockedOverlay->alpha(), 0.0f, 1e-3f) << "the extra shows open";
    EXPECT_FALSE(Progress().NewLevelUnlocked) << "opening the page has seen the news";
    input_->Hold(engine::GamepadButton::A);
    Step(2);
    input_->Release(engine::GamepadButton::A);
    for (int f = 0; f < 300 && ActiveScene() != kExtraScene; ++f)
        Step();
    EXPECT_EQ(ActiveScene(), kExtraScene);
    EXPECT_EQ(GameManager::Instance()->Mode, 0);
}

TEST_F(LevelPickups, AFindIsGoneAtStartOnceItsRewardIsHadAndOutsideStoryMode) {
    struct Case {
        const char* what;
        int level;
        const char* find;
        std::function<void()> before;
        bool stays;
    };
    const Case cases[] = {
        {"a new key", kKitchen, "Key", [] {}, true},
        {"the extra is open already", kKitchen, "Key", [] { Progress().UnlockLevel(kFirstExtra); }, false},
        {"a key in a timed mode", kKitchen, "Key", [] { GameManager::Instance()->SetMode(3); }, false},
        {"a new rosette", 3, "Rosette", [] {}, true},
        {"the look is had already", 3, "Rosette", [] { Progress().SetFlag(1); }, false},
        {"a rosette in a timed mode", 3, "Rosette", [] { GameManager::Instance()->SetMode(3); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        c.before();
        Load(c.level);
        EXPECT_EQ(engine::GameObject::Find(c.find) != nullptr, c.stays);
    }
}

} // namespace
} // namespace gloamwick::testing

// Menu pages: opening and closing through the page controller, back after the opening delay, the
// way back recorded by forward switches, the registry's start, and the HUD layouts pages set.
#include "tests/game/presentation/MenuPageWorld.h"

#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

class MenuPageTest : public MenuPageWorld {
  protected:
    MenuPageTest() {
        a = Page("PageA");
        b = Page("PageB");
        registry = Make("Pages")->AddComponent<MenuPages>();
        // Its start opens A and closes B, as a menu scene's does.
        registry->Page1 = registry->Page2 = registry->Page3 = registry->Page4 = registry->Page5 = b;
        registry->ResultsPage = b;
        registry->MainMenuPage = a;
    }

    void Back() {
        GameEvents::RaiseActionPressed(ActionCode::Back);
        Step();
    }

    MenuPage* a;
    MenuPage* b;
    MenuPages* registry;
};

TEST_F(MenuPageTest, BackWaitsForTheOpeningDelayThenReturnsToTheOpener) {
    b->DefaultPage = nullptr;
    Step(10); // the registry opened A
    a->SwitchTo(b, false);
    EXPECT_EQ(registry->Current.get(), b);
    EXPECT_EQ(b->DefaultPage.get(), a);
    Step(2);
    EXPECT_TRUE(Shown(b));
    EXPECT_FALSE(Shown(a));
    // Within 0.1 s of opening, back is not taken.
    Back();
    EXPECT_EQ(registry->Current.get(), b);
    Step(6);
    Back();
    EXPECT_EQ(registry->Current.get(), a);
    Step(2);
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(Shown(b));
    // The back switch leaves the opener's own way back as it was.
    EXPECT_EQ(a->DefaultPage.get(), nullptr);
    EXPECT_EQ(b->DefaultPage.get(), a);
}

// Counts its openings; the base's own sequences reach the override.
class CountedPage : public MenuPage {
  public:
    void Open() override {
        ++opened;
        MenuPage::Open();
    }
    int opened = 0;
};

TEST_F(MenuPageTest, OpeningTwiceQuicklySubscribesOnce) {
    auto* home = Page<CountedPage>("Home");
    b->DefaultPage = home;
    Step(10);
    a->Close(); // only B takes actions
    b->Open();
    Step(2);
    b->Open();
    Step(10);
    // One back, one switch: a second subscription would open Home twice.
    Back();
    EXPECT_EQ(home->opened, 1);
    EXPECT_EQ(registry->Current.get(), home);
}

TEST_F(MenuPageTest, AnOpenPageShowsItsLayoutAndDimsItsBackground) {
    engine::GameObject* groupA = Make("Prompt");
    hud->Objects.resize(HudLayout::kObjectCount);
    hud->Objects[46] = groupA; // object 47: group A
    auto* fade = Make("Fade")->AddComponent<engine::Image>();
    a->FadeGraphic = fade;
    a->HudLayoutNumber = 1;
    a->Open();
    Step();
    EXPECT_FALSE(groupA->activeSelf());
    EXPECT_NEAR(fade->color().a, MenuPage::kFadeAlpha, 1e-4f);
    a->Close();
    Step();
    EXPECT_NEAR(fade->color().a, 0.0f, 1e-4f);
    b->HudLayoutNumber = 0;
    b->Open();
    EXPECT_TRUE(groupA->activeSelf());
}

TEST_F(MenuPageTest, TheRegistryOpensTheMainMenuClosesTheOthersButPageThreeAndKeepsTheFirst) {
    MenuPage* main = Page("Main");
    MenuPage* p1 = Page("P1");
    MenuPage* p2 = Page("P2");
    MenuPage* p3 = Page("P3");
    MenuPage* p4 = Page("P4");
    MenuPage* p5 = Page("P5");
    MenuPage* results = Page("Results");
    p3->Animator->SetTrigger(MenuPage::kOpenTrigger); // the scene has it open
    registry->Page1 = p1;
    registry->Page2 = p2;
    registry->Page3 = p3;
    registry->Page4 = p4;
    registry->Page5 = p5;
    registry->MainMenuPage = main;
    registry->ResultsPage = results;
    engine::GameObject* more = Make("More Pages");
    more->AddComponent<MenuPages>();
    Step(3);
    EXPECT_EQ(MenuPages::Instance(), registry);
    EXPECT_EQ(more->GetComponent<MenuPages>(), nullptr);
    EXPECT_TRUE(Shown(main));
    for (MenuPage* closed : {p1, p2, p4, p5, results})
        EXPECT_FALSE(Shown(closed)) << closed->name();
    EXPECT_TRUE(Shown(p3));
    EXPECT_EQ(registry->Current.get(), nullptr);
}

} // namespace
} // namespace gloamwick::testing

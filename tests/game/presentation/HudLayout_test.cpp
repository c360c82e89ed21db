// HUD layouts: which groups each number shows, and the layout applied again on input changes.
#include "tests/support/TestWorld.h"

#include "engine/GameObject.h"
#include "game/core/GameEvents.h"
#include "game/presentation/HudLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace gloamwick::testing {
namespace {

// Checks HudLayout by switching layouts and reading which of its numbered objects are active. The
// fixture fills six slots: 1 and 46, which no tested layout shows, and two samples each from group
// A (47, 50) and group B (51, 52). Groups() turns their state into a short string that the tests
// compare.
class HudLayoutTest : public TestWorld {
  protected:
    HudLayoutTest() {
        hud = Make("Hud")->AddComponent<HudLayout>();
        hud->Objects.resize(HudLayout::kObjectCount);
        // Numbers start at 1 and the vector at 0, so object 47 sits at index 46.
        for (int number : {1, 46, 47, 50, 51, 52})
            hud->Objects[number - 1] = Make("hud " + std::to_string(number));
    }
    // "A", "B", "AB" or "": which groups are shown; objects 1 and 46 must always be hidden.
    std::string Groups() const {
        EXPECT_FALSE(Obj(1)->activeSelf());
        EXPECT_FALSE(Obj(46)->activeSelf());
        // A group counts as shown only when both of its samples are active, so a half-shown group
        // reads as hidden.
        const bool groupA = Obj(47)->activeSelf() && Obj(50)->activeSelf();
        const bool groupB = Obj(51)->activeSelf() && Obj(52)->activeSelf();
        return std::string(groupA ? "A" : "") + (groupB ? "B" : "");
    }
    engine::GameObject* Obj(int number) const { return hud->Objects[number - 1].get(); }
    HudLayout* hud;
};

TEST_F(HudLayoutTest, EachLayoutShowsItsGroupsAndNumbersOutsideShowNone) {
    // The index is the layout number: layout 0 shows group A, layout 3 group B.
    const char* expected[] = {"A", "", "AB", "B", "", "AB", "AB", "AB", ""};
    for (int layout = 0; layout <= 8; ++layout) {
        hud->Show(layout);
        EXPECT_EQ(Groups(), expected[layout]) << "layout " << layout;
    }
    // A number outside the table hides both groups but is still kept as the current layout.
    for (int layout : {-1, 9}) {
        hud->Show(layout);
        EXPECT_EQ(Groups(), "");
        EXPECT_EQ(hud->CurrentLayout, layout);
    }
}

TEST_F(HudLayoutTest, AnInputChangeAppliesTheLayoutAgainOnceHoweverOftenItWasEnabled) {
    hud->Show(3);
    for (int i = 0; i < 3; ++i) {
        hud->SetEnabled(false);
        hud->SetEnabled(true);
    }
    Obj(1)->SetActive(true); // shown by someone else
    Obj(47)->SetActive(true);
    GameEvents::RaiseInputTypeChanged(1);
    EXPECT_EQ(Groups(), "B");
    hud->SetEnabled(false);
    Obj(47)->SetActive(true);
    // A disabled HUD no longer hears the event, so object 47 stays shown although layout 3 would
    // hide it.
    GameEvents::RaiseInputTypeChanged(0);
    EXPECT_TRUE(Obj(47)->activeSelf());
}

} // namespace
} // namespace gloamwick::testing

// A sub-page's delayed return: scheduled twice in one opening, it returns once, 0.3 s after the
// first call, and gives its tint back when its opener is not the second registry page.
#include "tests/game/presentation/MenuPageWorld.h"

#include "engine/ui/Image.h"
#include "game/presentation/SubMenuPage.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

class CountedOpen : public MenuPage {
  public:
    void Open() override {
        ++opened;
        MenuPage::Open();
    }
    int opened = 0;
};

class SubMenuPageTest : public MenuPageWorld {};

TEST_F(SubMenuPageTest, AScheduledReturnHappensOnceAfterItsDelayAndRestoresTheTint) {
    auto* opener = Page<CountedOpen>("Opener");
    auto* sub = Page<SubMenuPage>("Sub");
    auto* registry = Make("Pages")->AddComponent<MenuPages>();
    MenuPage* other = Page("Other");
    registry->Page1 = registry->Page2 = registry->Page3 = registry->Page4 = registry->Page5 = other;
    registry->ResultsPage = other;
    registry->MainMenuPage = opener;
    auto* tint = Make("Tint")->AddComponent<engine::Image>();
    tint->SetColor(engine::Color(0.3f, 0.3f, 0.3f, 1));
    sub->TintGraphic = tint;
    sub->RestoreColour = engine::Color::white();
    Step(10);
    const int opensBefore = opener->opened;
    opener->SwitchTo(sub, false);
    sub->ScheduleReturn();
    Step(6); // 0.1 s
    sub->ScheduleReturn();
    Step(10); // 0.27 s after the first call
    EXPECT_EQ(opener->opened, opensBefore);
    Step(4);
    EXPECT_EQ(opener->opened, opensBefore + 1);
    EXPECT_EQ(tint->color(), engine::Color::white());
    Step(30);
    EXPECT_EQ(opener->opened, opensBefore + 1);
}

} // namespace
} // namespace gloamwick::testing

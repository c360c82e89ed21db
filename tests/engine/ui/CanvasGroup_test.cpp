// Canvas groups: how their alphas combine down the hierarchy into what a graphic is drawn with.
#include "tests/support/TestWorld.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

class CanvasGroupTest : public gloamwick::testing::TestWorld {
  protected:
    // Menu (group 0.5) > Page (group 0.8) > Panel (no group) > Label (graphic, colour alpha 0.5).
    CanvasGroupTest() {
        menu = Make("Menu");
        menuGroup = menu->AddComponent<CanvasGroup>();
        menuGroup->SetAlpha(0.5f);
        page = Make("Page", menu->transform());
        pageGroup = page->AddComponent<CanvasGroup>();
        pageGroup->SetAlpha(0.8f);
        GameObject* panel = Make("Panel", page->transform());
        label = Make("Label", panel->transform());
        label->AddComponent<Graphic>()->SetColor(Color(1, 1, 1, 0.5f));
    }

    GameObject* menu = nullptr;
    GameObject* page = nullptr;
    GameObject* label = nullptr;
    CanvasGroup* menuGroup = nullptr;
    CanvasGroup* pageGroup = nullptr;
};

TEST_F(CanvasGroupTest, GroupsAboveMultiplyIntoTheGraphicsColourAlpha) {
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*label), 0.4f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*label), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*page), 0.4f); // no graphic: the groups alone

    // A second group on the same object multiplies in too; a disabled one counts for nothing.
    auto* dim = page->AddComponent<CanvasGroup>();
    dim->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*label), 0.1f);
    dim->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*label), 0.2f);

    // A hidden menu hides everything below it.
    menuGroup->SetAlpha(0.0f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*label), 0.0f);
}

TEST_F(CanvasGroupTest, IgnoreParentGroupsCutsOffTheGroupsAboveButKeepsItsOwn) {
    pageGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*label), 0.4f); // 0.5 colour x 0.8 page
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*menu), 0.5f);      // the menu itself is unaffected

    // A disabled group does not cut anything off.
    pageGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*label), 0.25f);
}

TEST_F(CanvasGroupTest, AlphaIsClampedToTheUnitRange) {
    pageGroup->SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(pageGroup->alpha(), 1.0f);
    pageGroup->SetAlpha(-0.25f);
    EXPECT_FLOAT_EQ(pageGroup->alpha(), 0.0f);
}

} // namespace

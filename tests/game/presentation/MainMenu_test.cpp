// The main menu: entries open the registry's pages while it stays on screen, back returns to it,
// and it takes back only while it is the current page.
#include "tests/game/presentation/MenuPageWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "game/core/GameEvents.h"
#include "game/presentation/EntryMenuPage.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

class MainMenuTest : public MenuPageWorld {
  protected:
    MainMenuTest() {
        menu = Page<MainMenu>("Main Menu");
        for (int i = 0; i < 5; ++i) {
            engine::GameObject* go = Make("entry " + std::to_string(i), menu->transform());
            go->AddComponent<engine::Animator>();
            menu->Entries.emplace_back(go->AddComponent<engine::Button>());
        }
        auto* trigger = menu->Entries[1]->gameObject()->AddComponent<engine::EventTrigger>();
        deselect = &trigger->triggers().emplace_back();
        deselect->eventID = engine::EventTrigger::EventTriggerType::Deselect;
        deselect->callback.AddPersistentListener(menu, "Unhighlight");
        options = Page("Options");
        registry = Make("Pages")->AddComponent<MenuPages>();
        registry->Page1 = registry->Page2 = registry->Page4 = registry->Page5 = registry->ResultsPage =
            options;
        registry->Page3 = options;
        registry->MainMenuPage = menu;
        Step(10);
    }

    engine::UnityEventCallState DeselectState() const {
        return deselect->callback.persistentListeners()[0].state;
    }

    MainMenu* menu;
    MenuPage* options;
    MenuPages* registry;
    engine::EventTrigger::Entry* deselect;
};

TEST_F(MainMenuTest, APageOpensOverTheMenuAndBackReturnsToIt) {
    EXPECT_EQ(MainMenu::Instance(), menu);
    EXPECT_FALSE(menu->Entries[4]->gameObject()->activeSelf()); // the last entry is hidden
    // Back before any switch does nothing.
    GameEvents::RaiseActionPressed(ActionCode::Back);
    EXPECT_EQ(registry->Current.get(), nullptr);

    menu->OpenPage3(1);
    EXPECT_EQ(registry->Current.get(), options);
    EXPECT_EQ(menu->CurrentIndex, 1);
    EXPECT_EQ(menu->CurrentEntry.get(), menu->Entries[1].get());
    EXPECT_EQ(DeselectState(), engine::UnityEventCallState::Off);
    for (const auto& entry : menu->Entries)
        EXPECT_FALSE(entry->interactable());
    Step(10);
    EXPECT_TRUE(Shown(menu)); // the menu stays behind the page
    EXPECT_TRUE(Shown(options));

    GameEvents::RaiseActionPressed(ActionCode::Back);
    EXPECT_EQ(registry->Current.get(), menu);
    EXPECT_TRUE(menu->Entries[0]->interactable());
    EXPECT_EQ(DeselectState(), engine::UnityEventCallState::RuntimeOnly);
    Step(2);
    EXPECT_FALSE(Shown(options));
    // Listening at once: a back now is the menu's own, whose way back is not set.
    EXPECT_THROW(menu->OnActionPressed(ActionCode::Back), engine::NullReferenceException);
}

TEST_F(MainMenuTest, SelectingAnEntryLeavesTheOthersAsTheyWere) {
    menu->Entries[3]->SetInteractable(false);
    menu->SelectEntry0(0);
    EXPECT_TRUE(menu->Entries[0]->interactable());
    EXPECT_TRUE(menu->Entries[1]->interactable());
    EXPECT_FALSE(menu->Entries[2]->interactable());
    EXPECT_FALSE(menu->Entries[3]->interactable());
    EXPECT_EQ(menu->CurrentIndex, 0);
    menu->SelectEntry2(1);
    for (const auto& entry : menu->Entries)
        EXPECT_FALSE(entry->interactable());
    EXPECT_EQ(menu->CurrentIndex, 2);
}

} // namespace
} // namespace gloamwick::testing

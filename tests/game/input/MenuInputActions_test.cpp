// Menus driven through the menu action set and the kit's UI input module: the stick, the d-pad and
// the keys move, submit and cancel on the event system's selection.
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/input/MenuInputActions.h"
#include "kits/input/InControlInputModule.h"
#include "kits/input/InputManager.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gloamwick::testing {
namespace {

using engine::GamepadButton;
using engine::KeyCode;

// Steers a small menu from end to end: scripted stick, d-pad and key input goes through the action
// set made by MenuInputActions into the kit's input module, which moves the event system's
// selection or sends submit and cancel to the selected entry. The entries write what they receive
// to a shared trace, which the fixture clears before it builds the menu. The other tests follow
// the action set itself, which is attached to the input manager on enable and destroyed on
// disable.
class MenuEntry final : public engine::Selectable,
                        public engine::ISubmitHandler,
                        public engine::ICancelHandler {
  public:
    void OnSubmit(engine::BaseEventData&) override { Trace().push_back("submit " + name()); }
    void OnCancel(engine::BaseEventData&) override { Trace().push_back("cancel " + name()); }
};

class MenuInputActionsTest : public TestWorld {
  protected:
    MenuInputActionsTest() {
        Trace().clear();
        // A menu of two rows of two.
        for (auto [name, x, y] :
             {std::tuple{"play", 0, 0}, {"options", 100, 0}, {"levels", 0, -60}, {"quit", 100, -60}}) {
            engine::GameObject* entry = Make(name);
            // No links are set between the entries, so their positions decide the neighbours:
            // right, down and left from "play" visits "options", "quit" and "levels".
            entry->transform()->SetPosition(engine::Vector3(static_cast<float>(x), static_cast<float>(y), 0));
            entry->AddComponent<MenuEntry>();
        }
        engine::GameObject* root = Make("EventSystem");
        system = root->AddComponent<engine::EventSystem>();
        system->SetFirstSelectedGameObject(engine::GameObject::Find("play"));
        // The module comes before MenuInputActions, which makes its set as soon as it is added and
        // needs a module to hand the actions to.
        module = root->AddComponent<inputkit::InControlInputModule>();
        menu = root->AddComponent<MenuInputActions>();
        Step();
    }

    std::string Selected() const { return system->currentSelectedGameObject()->name(); }

    ScriptedInput input;
    engine::EventSystem* system = nullptr;
    inputkit::InControlInputModule* module = nullptr;
    MenuInputActions* menu = nullptr;
};

TEST_F(MenuInputActionsTest, StickDPadAndKeysNavigateSubmitAndCancel) {
    EXPECT_EQ(Selected(), "play");
    input.Stick(1.0f, 0.0f);
    Step();
    EXPECT_EQ(Selected(), "options");
    // The stick is centred before the d-pad is used, so that only one of them steers the move.
    input.Stick(0.0f, 0.0f);
    input.Hold(GamepadButton::DPadDown);
    Step();
    EXPECT_EQ(Selected(), "quit");
    input.Release(GamepadButton::DPadDown);
    input.Stick(-1.0f, 0.0f);
    Step();
    EXPECT_EQ(Selected(), "levels");
    input.Stick(0.0f, 0.0f);
    input.HoldKey(KeyCode::Return);
    Step();
    input.ReleaseKey(KeyCode::Return);
    input.Hold(GamepadButton::B);
    Step();
    input.Release(GamepadButton::B);
    Step();
    // A and Escape go down in the same frame, and the submit is traced before the cancel.
    input.Hold(GamepadButton::A);
    input.HoldKey(KeyCode::Escape);
    Step();
    EXPECT_EQ(Trace(),
              (std::vector<std::string>{"submit levels", "cancel levels", "submit levels", "cancel levels"}));
}

TEST_F(MenuInputActionsTest, ReEnablingLeavesExactlyOneSetAttached) {
    // Kept by reference, so the checks below see the list as it is after each change.
    const auto& sets = inputkit::InputManager::ActionSets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(module->SubmitAction(), menu->Actions->Submit);
    menu->SetEnabled(false);
    EXPECT_TRUE(sets.empty());
    EXPECT_TRUE(menu->Actions->IsDestroyed()); // kept, destroyed, until the next enable
    menu->SetEnabled(true);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets.front(), menu->Actions.get());
    // The module must be pointed at the new set; the actions it had before belong to the destroyed
    // one.
    EXPECT_EQ(module->SubmitAction(), menu->Actions->Submit);
    EXPECT_EQ(module->CancelAction(), menu->Actions->Cancel);
    EXPECT_EQ(module->MoveAction(), menu->Actions->Move);
    input.Stick(0.0f, -1.0f);
    Step();
    EXPECT_EQ(Selected(), "levels"); // the new set drives the menu
}

TEST_F(MenuInputActionsTest, WithoutAModuleTheSetExistsButDrivesNothing) {
    engine::GameObject* other = Make("Other");
    auto* alone = other->AddComponent<MenuInputActions>();
    EXPECT_NE(alone->Actions, nullptr);
    // The fixture's own set and this one.
    EXPECT_EQ(inputkit::InputManager::ActionSets().size(), 2u);
    // Destroying the object detaches its set at once, without a frame.
    engine::Object::DestroyImmediate(other);
    EXPECT_EQ(inputkit::InputManager::ActionSets().size(), 1u);
}

} // namespace
} // namespace gloamwick::testing

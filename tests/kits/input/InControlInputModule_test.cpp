// The kit's UI input module drives the event system's selection from an action set.
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "kits/input/InControlInputModule.h"
#include "kits/input/PlayerActionSet.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gloamwick::testing {
namespace {

using engine::GamepadButton;
using inputkit::InputControlType;

// Runs a five-item menu through the UI input module and watches which item is selected and which
// events it receives. The fixture builds an action set with key and gamepad bindings, a column of
// items and an event system, then hands the actions to the module. On a step, scripted input
// passes through the actions to the module, which moves the selection or sends submit and cancel
// to the selected item. Items write what they receive to the shared Trace.
class MenuItem : public engine::Selectable, public engine::ISubmitHandler, public engine::ICancelHandler {
  public:
    void OnSubmit(engine::BaseEventData&) override { Trace().push_back("submit " + name()); }
    void OnCancel(engine::BaseEventData&) override { Trace().push_back("cancel " + name()); }
};

class InputModuleTest : public TestWorld {
  protected:
    InputModuleTest() {
        // The trace is shared between tests, so entries left by an earlier one would spoil the
        // comparison.
        Trace().clear();
        auto* submit = set->CreatePlayerAction("Submit");
        submit->AddDefaultBinding(InputControlType::Action1);
        submit->AddDefaultBinding(inputkit::Key::Return);
        auto* cancel = set->CreatePlayerAction("Cancel");
        cancel->AddDefaultBinding(inputkit::Key::Escape);
        // Left and Right get no bindings; they exist because the two-axis action needs four
        // directions.
        auto* left = set->CreatePlayerAction("Left");
        auto* right = set->CreatePlayerAction("Right");
        auto* up = set->CreatePlayerAction("Up");
        auto* down = set->CreatePlayerAction("Down");
        up->AddDefaultBinding(InputControlType::LeftStickUp);
        up->AddDefaultBinding(InputControlType::DPadUp);
        down->AddDefaultBinding(InputControlType::LeftStickDown);
        down->AddDefaultBinding(InputControlType::DPadDown);

        for (int i = 0; i < 5; ++i) {
            engine::GameObject* go = Make("item" + std::to_string(i));
            // The items run downwards from item0 at the top, 50 apart, so a move down selects the
            // next higher number.
            go->transform()->SetPosition(engine::Vector3(0, -50.0f * i, 0));
            go->AddComponent<MenuItem>();
        }
        engine::GameObject* root = Make("EventSystem");
        system = root->AddComponent<engine::EventSystem>();
        system->SetFirstSelectedGameObject(engine::GameObject::Find("item0"));
        module = root->AddComponent<inputkit::InControlInputModule>();
        module->SetSubmitAction(submit);
        module->SetCancelAction(cancel);
        // The order is left, right, down, up. Swapping the last two would turn vertical navigation
        // round.
        module->SetMoveAction(set->CreateTwoAxisPlayerAction(left, right, down, up));
    }

    std::string Selected() const {
        engine::GameObject* selected = system->currentSelectedGameObject();
        return selected != nullptr ? selected->name() : "nothing";
    }

    ScriptedInput input;
    // Held by pointer so that a test can destroy the set while the module still refers to its
    // actions.
    std::unique_ptr<inputkit::PlayerActionSet> set = std::make_unique<inputkit::PlayerActionSet>();
    engine::EventSystem* system = nullptr;
    inputkit::InControlInputModule* module = nullptr;
};

TEST_F(InputModuleTest, TheStickMovesTheSelectionAndRepeatsInRealTime) {
    // Game time stands still at scale 0, so a repeat delay counted in it would never run out.
    engine::Time::SetTimeScale(0.0f); // a paused game's menu
    Step();
    EXPECT_EQ(Selected(), "item0"); // the first selection, when the module starts

    input.Stick(0.0f, -1.0f);
    Step();
    EXPECT_EQ(Selected(), "item1"); // at once
    Step(47);                       // 0.8 s after the first move is frame 48
    EXPECT_EQ(Selected(), "item1");
    Step();
    EXPECT_EQ(Selected(), "item2");
    // At 60 frames a second 0.1 s is 6 frames, so the next repeat falls on the last of these.
    Step(6);
    EXPECT_EQ(Selected(), "item3"); // then every 0.1 s
    input.Stick(0.0f, -0.4f);       // within the threshold: no move
    Step(10);
    EXPECT_EQ(Selected(), "item3");
    input.Stick(0.0f, 0.0f);
    input.Hold(GamepadButton::DPadUp);
    Step();
    EXPECT_EQ(Selected(), "item2");
}

TEST_F(InputModuleTest, SubmitAndCancelGoToTheSelection) {
    // Selects item0 first, since submit and cancel go to whatever is selected.
    Step();
    input.HoldKey(engine::KeyCode::Return);
    Step();
    Step(); // held: no second submit
    input.ReleaseKey(engine::KeyCode::Return);
    input.Hold(GamepadButton::DPadDown);
    // Pressed in the same frame as the move down. The cancel is expected at item1, so the module
    // must move the selection before it sends cancel.
    input.HoldKey(engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"submit item0", "cancel item1"}));
}

TEST_F(InputModuleTest, ActionsOfASetThatIsGoneAreIgnored) {
    Step();
    set.reset();
    // Both a submit and a move are requested, so any use of the old actions would show in the
    // trace or the selection.
    input.HoldKey(engine::KeyCode::Return);
    input.Stick(0.0f, -1.0f);
    Step();
    EXPECT_EQ(module->SubmitAction(), nullptr);
    EXPECT_EQ(Selected(), "item0");
    EXPECT_TRUE(Trace().empty());
}

} // namespace
} // namespace gloamwick::testing

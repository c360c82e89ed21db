// Buttons, toggles, sliders and event triggers answering the event system's submits and moves.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloamwick::testing {
namespace {

using namespace engine;

// The EventSystem is in place before a test body runs, because the tests build their event data
// from it or change the selection through it.
class UiControlsTest : public TestWorld {
  protected:
    UiControlsTest() { system = Make("EventSystem")->AddComponent<EventSystem>(); }
    EventSystem* system;
};

TEST_F(UiControlsTest, AButtonClicksOnSubmitOnlyWhileInteractable) {
    auto* button = Make("button")->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    BaseEventData data(system);
    ExecuteEvents::Submit(button->gameObject(), data);
    EXPECT_EQ(clicks, 1);
    // The second submit reaches the same button with its listener still attached, so a count that
    // stays at 1 can only come from the interactable flag.
    button->SetInteractable(false);
    ExecuteEvents::Submit(button->gameObject(), data);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiControlsTest, AToggleFlipsOnSubmitShowsItsMarkAndTellsOnlyOfChanges) {
    auto* toggle = Make("toggle")->AddComponent<Toggle>();
    GameObject* mark = Make("mark", toggle->transform());
    toggle->SetGraphic(mark);
    int changes = 0;
    toggle->onValueChanged().AddListener([&] { ++changes; });
    BaseEventData data(system);
    // One submit must end with the toggle on and exactly one change told, so a new toggle has to
    // start off.
    ExecuteEvents::Submit(toggle->gameObject(), data);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(changes, 1);
    toggle->SetIsOn(true);
    EXPECT_EQ(changes, 1);
    // Leaving out the notification must not leave out the mark: the listener hears nothing, yet
    // the graphic is hidden along with the value.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(UiControlsTest, ASliderStepsOnSidewaysMovesWithinItsRangeAndMovesItsFill) {
    auto* slider = Make("slider")->AddComponent<Slider>();
    auto* fill = Make("fill", slider->transform())->AddComponent<RectTransform>();
    slider->SetFillRect(fill);
    slider->SetRange(0, 1);
    // 0.95 lies less than one step of 0.1 below the top, so the next move right has to clamp
    // instead of landing on 1.05.
    slider->SetValue(0.95f);
    // The listener is added after the range and value are set, so that the setup does not count as
    // changes.
    int changes = 0;
    slider->onValueChanged().AddListener([&] { ++changes; });
    AxisEventData move(system);
    move.moveDir = MoveDirection::Right;
    ExecuteEvents::Move(slider->gameObject(), move);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f); // clamped at the top
    EXPECT_EQ(changes, 1);
    ExecuteEvents::Move(slider->gameObject(), move);
    EXPECT_EQ(changes, 1); // no change, no word
    // Three steps of 0.1 down from 1.0 give 0.7. The fill shows it through its anchors: the right
    // one follows the value while the left one stays at 0.
    move.moveDir = MoveDirection::Left;
    for (int i = 0; i < 3; ++i)
        ExecuteEvents::Move(slider->gameObject(), move);
    EXPECT_NEAR(slider->value(), 0.7f, 1e-5f);
    EXPECT_NEAR(fill->anchorMax().x, 0.7f, 1e-5f);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.0f);
    slider->SetWholeNumbers(true);
    slider->SetRange(0, 10);
    // The wider range has to be set first, since under the old one 3.4 would be clamped to 1. Here
    // it falls inside 0 to 10 and is rounded to 3.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
}

TEST_F(UiControlsTest, AnEventTriggerRunsTheEntriesOfTheEventItGets) {
    GameObject* entry = Make("entry");
    auto* trigger = entry->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    auto add = [&](EventTrigger::EventTriggerType type, std::string what) {
        EventTrigger::Entry& e = trigger->triggers().emplace_back();
        e.eventID = type;
        // The callback runs long after add has returned, so it holds its own copy of the text;
        // seen outlives the calls and is shared by reference.
        e.callback.AddListener([&seen, what] { seen.push_back(what); });
    };
    add(EventTrigger::EventTriggerType::Select, "select");
    add(EventTrigger::EventTriggerType::Deselect, "deselect");
    entry->AddComponent<Selectable>();
    system->SetSelectedGameObject(entry);
    system->SetSelectedGameObject(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"select", "deselect"}));
}

TEST_F(UiControlsTest, ASelectedEntryIsTintedUntilTheSelectionLeaves) {
    GameObject* entry = Make("entry");
    auto* image = entry->AddComponent<Image>();
    image->SetColor(Color(0.2f, 0.2f, 0.2f, 1));
    auto* selectable = entry->AddComponent<Selectable>();
    selectable->SetTargetGraphic(image);
    // No frame is stepped between selecting and checking, so the tint must be on the image as soon
    // as the call returns, and gone again just as promptly.
    system->SetSelectedGameObject(entry);
    EXPECT_NE(image->color(), Color(0.2f, 0.2f, 0.2f, 1));
    system->SetSelectedGameObject(nullptr);
    EXPECT_EQ(image->color(), Color(0.2f, 0.2f, 0.2f, 1));
}

} // namespace
} // namespace gloamwick::testing

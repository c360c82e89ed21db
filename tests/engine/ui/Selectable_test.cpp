// Selection and navigation between selectables through the event system.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloamwick::testing {
namespace {

using engine::AxisEventData;
using engine::MoveDirection;
using engine::Navigation;
using engine::Selectable;

// Remembers the select and deselect messages it gets.
class TracedSelectable : public Selectable, public engine::ISelectHandler, public engine::IDeselectHandler {
  public:
    // Both messages go into one list shared by all objects, so a test can check their order across
    // objects.
    void OnSelect(engine::BaseEventData&) override { Trace().push_back("select " + name()); }
    void OnDeselect(engine::BaseEventData&) override { Trace().push_back("deselect " + name()); }
};

class SelectableTest : public TestWorld {
  protected:
    SelectableTest() {
        // The list outlives a single test, so entries of an earlier one must go first.
        Trace().clear();
        system = Make("EventSystem")->AddComponent<engine::EventSystem>();
    }

    TracedSelectable* At(const std::string& name, float x, float y) {
        engine::GameObject* go = Make(name);
        // These objects get a position but no rectangle, so navigation has just their places to
        // measure by.
        go->transform()->SetPosition(engine::Vector3(x, y, 0));
        return go->AddComponent<TracedSelectable>();
    }

    // Moves from the current selection and returns the name of the new one.
    std::string Move(MoveDirection direction) {
        // Something must be selected before this is called. When the move finds no target the
        // selection stays, and the old name comes back.
        AxisEventData data(system);
        data.moveDir = direction;
        dynamic_cast<Selectable*>(system->currentSelectedGameObject()->GetComponent<Selectable>())
            ->OnMove(data);
        return system->currentSelectedGameObject()->name();
    }

    engine::EventSystem* system = nullptr;
};

TEST_F(SelectableTest, AutomaticNavigationGoesToTheNearestSelectableInTheDirection) {
    // A column of three with one to the right of the middle, slightly low.
    At("top", 0, 100)->Select();
    At("middle", 0, 0);
    At("bottom", 0, -100);
    // From the middle this is 150 across and 20 down, so Down must still prefer the bottom one,
    // 100 straight below.
    At("side", 150, -20);
    At("far below", 0, -400);

    EXPECT_EQ(Move(MoveDirection::Down), "middle");
    EXPECT_EQ(Move(MoveDirection::Down), "bottom");
    EXPECT_EQ(Move(MoveDirection::Down), "far below");
    EXPECT_EQ(Move(MoveDirection::Down), "far below"); // nothing further: stays
    EXPECT_EQ(Move(MoveDirection::Up), "bottom");
    EXPECT_EQ(Move(MoveDirection::Up), "middle");
    EXPECT_EQ(Move(MoveDirection::Right), "side");
    EXPECT_EQ(Move(MoveDirection::Left), "middle");
}

TEST_F(SelectableTest, SkipsWhatCannotBeSelectedAndFollowsTheMode) {
    TracedSelectable* start = At("start", 0, 0);
    // This one and the next both lie nearer than the one at -120, so Down would stop at them if
    // they were not passed over: one is disabled, the other not interactable.
    TracedSelectable* off = At("off", 0, -50);
    TracedSelectable* stiff = At("stiff", 0, -80);
    At("next", 0, -120);
    At("right", 100, 0);
    off->SetEnabled(false);
    stiff->SetInteractable(false);
    start->Select();
    EXPECT_EQ(Move(MoveDirection::Down), "next");

    start->Select();
    Navigation vertical;
    vertical.mode = Navigation::Mode::Vertical;
    start->SetNavigation(vertical);
    // There is a selectable 100 to the right, but the vertical mode ignores sideways moves.
    EXPECT_EQ(Move(MoveDirection::Right), "start");

    Navigation byHand;
    byHand.mode = Navigation::Mode::Explicit;
    // It stands below the start, yet is reached by moving right: positions play no part in this
    // mode.
    byHand.selectOnRight = stiff; // explicit neighbours are taken as set, interactable or not
    start->SetNavigation(byHand);
    EXPECT_EQ(Move(MoveDirection::Right), "stiff");
    // The last move left the selection on the stiff one, so go back before trying Down.
    start->Select();
    EXPECT_EQ(Move(MoveDirection::Down), "start"); // no explicit neighbour below
}

TEST_F(SelectableTest, SelectingTellsTheOldAndTheNewSelection) {
    TracedSelectable* a = At("a", 0, 0);
    TracedSelectable* b = At("b", 0, 10);
    a->Select();
    b->Select();
    // Selecting what is already selected sends no message, hence a single "select b" below.
    b->Select();
    // Clearing the selection still tells the old one.
    system->SetSelectedGameObject(nullptr);
    // The old selection hears of it before the new one does.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"select a", "deselect a", "select b", "deselect b"}));
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
}

} // namespace
} // namespace gloamwick::testing

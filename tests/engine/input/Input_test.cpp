// The engine's key, mouse and touch queries over the scripted back end, frame by frame.
#include "engine/MonoBehaviour.h"
#include "engine/input/Input.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace gloamwick::testing {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

// GoogleTest builds a new fixture for each test, so every test starts with its own ScriptedInput
// and no key, button or finger carries over. As a member it is constructed after the TestWorld
// base and destroyed before it.
class InputTest : public TestWorld {
  protected:
    ScriptedInput input;
};

// What a game component's Update saw of one key.
struct KeySeen {
    // The order held, down, up matters: Update and the expected table both fill this struct by
    // position.
    bool held, down, up;
    bool operator==(const KeySeen&) const = default;
};

class KeyWatcher : public engine::MonoBehaviour {
  public:
    // Reads all three queries inside one Update, so each entry is what a component sees within a
    // single frame.
    void Update() override {
        seen.push_back({Input::GetKey(KeyCode::Return), Input::GetKeyDown(KeyCode::Return),
                        Input::GetKeyUp(KeyCode::Return)});
    }
    std::vector<KeySeen> seen;
};

TEST_F(InputTest, KeyDownAndUpHoldForTheFrameTheKeyChangedIn) {
    auto* watcher = Make("watcher")->AddComponent<KeyWatcher>();
    // Six frames cover both edges: the change to true in frame 2 gives held and down, frame 3
    // gives held alone, the change to false in frame 4 gives up with held already false, and frame
    // 6 shows that a second press raises down again.
    const bool held[] = {false, true, true, false, false, true};
    for (bool h : held) {
        input.backend().SetKey(KeyCode::Return, h);
        Step();
    }
    const std::vector<KeySeen> expected = {
        {false, false, false}, {true, true, false},   {true, false, false},
        {false, false, true},  {false, false, false}, {true, true, false},
    };
    EXPECT_EQ(watcher->seen, expected);
}

TEST_F(InputTest, KeysByInputNameAndUnknownNames) {
    input.HoldKey(KeyCode::L);
    input.HoldKey(KeyCode::LeftShift);
    Step();
    EXPECT_TRUE(Input::GetKeyDown("l"));
    EXPECT_TRUE(Input::GetKey("left shift"));
    EXPECT_FALSE(Input::GetKey("r"));
    // A plain try block instead of EXPECT_THROW, because the message is checked too: it has to
    // contain the name that was asked for.
    try {
        (void)Input::GetKey("lshift");
        FAIL() << "an unknown key name must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("lshift"), std::string::npos);
    }
}

TEST_F(InputTest, ResetInputAxesReleasesForTheFrameAndSwallowsThePress) {
    input.HoldKey(KeyCode::Space);
    Step();
    ASSERT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // No Step follows before the next two checks, so the reset has to act on the frame that is
    // already running.
    Input::ResetInputAxes();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Step();
    // Still held: it reads as held again, but raises no second press.
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(InputTest, MouseButtonsAndPosition) {
    input.Mouse(120, 40);
    input.HoldMouse(0);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(120, 40, 0));
    input.ReleaseMouse(0);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Mouse buttons can be read as keys as well: button 0 is also KeyCode::Mouse0.
    EXPECT_FALSE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_THROW((void)Input::GetMouseButton(3), std::out_of_range);
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    input.Touch(1, 10, 10);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Finger 1 goes from x = 10 to x = 15, hence the delta of (5, 0), while finger 2 lands in the
    // same frame and starts its own Began.
    input.Touch(1, 15, 10);
    input.Touch(2, 50, 50);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, engine::Vector2(5, 0));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    input.Lift(1);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // The lifted finger now comes after the one still down, so finger 1 has moved from index 0 to
    // index 1. Only fingerId identifies a touch across frames; the index does not.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).position, engine::Vector2(15, 10));
    // An ended touch is reported for one frame. After this step finger 2 is alone at index 0, and
    // index 1 is out of range.
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_THROW((void)Input::GetTouch(1), std::out_of_range);
}

TEST_F(InputTest, AnEngineResetGoesBackToTheNullBackend) {
    input.HoldKey(KeyCode::A);
    Step();
    ASSERT_TRUE(Input::GetKey(KeyCode::A));
    // The script never releases A, so the false reading below can only come from the reset.
    engine::Engine::Reset();
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

} // namespace
} // namespace gloamwick::testing

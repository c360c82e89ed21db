// The developer shortcuts: a controller button or a key each, a shared lock-out on game time, and
// nothing at all unless the developer tools are on.
#include "engine/Time.h"
#include "game/input/DeveloperTools.h"
#include "game/input/ShortcutInput.h"
#include "tests/game/input/ControlsWorld.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

using engine::GamepadButton;
using engine::KeyCode;

class GoalCounter final : public engine::MonoBehaviour {
  public:
    void OnEnable() override { GameEvents::add_GoalReached({this, &GoalCounter::Count}); }
    void OnDisable() override { GameEvents::remove_GoalReached({this, &GoalCounter::Count}); }
    void Count() { ++goals; }
    int goals = 0;
};

class ShortcutInputTest : public ControlsWorld {
  protected:
    ShortcutInputTest() {
        DeveloperTools::SetEnabled(true);
        Enter(kLevel);
        toggled = Make(ShortcutInput::kToggledObjectName);
        goals = Make("Goals")->AddComponent<GoalCounter>();
        shortcuts = Make("Shortcuts")->AddComponent<ShortcutInput>();
        Step(40); // past the lock-out of a shortcut at time 0
    }
    ~ShortcutInputTest() override { DeveloperTools::SetEnabled(false); }

    engine::GameObject* toggled = nullptr;
    GoalCounter* goals = nullptr;
    ShortcutInput* shortcuts = nullptr;
};

TEST_F(ShortcutInputTest, HoldingTheLeftBumperTogglesOncePerLockout) {
    input.Hold(GamepadButton::LeftShoulder);
    int toggles = 0;
    bool wasActive = toggled->activeSelf();
    for (int frame = 0; frame < 80; ++frame) { // 1.33 s held
        Step();
        if (toggled->activeSelf() != wasActive) ++toggles;
        wasActive = toggled->activeSelf();
    }
    EXPECT_EQ(toggles, 3); // at 0, 0.6 and 1.2 s
}

TEST_F(ShortcutInputTest, TheOtherButtonsFinishTheLevelAndToggleInvisibility) {
    input.Hold(GamepadButton::Y);
    input.Hold(GamepadButton::RightShoulder);
    Step();
    EXPECT_EQ(goals->goals, 1);
    EXPECT_TRUE(player->invisible); // several shortcuts in the same frame
}

TEST_F(ShortcutInputTest, KeysWaitForTheLockoutOnlyWhileADeviceIsReported) {
    input.Hold(GamepadButton::Y);
    Step();
    input.Release(GamepadButton::Y);
    input.HoldKey(KeyCode::F);
    Step();
    EXPECT_EQ(goals->goals, 1); // within 0.6 s: F does nothing
    input.ReleaseKey(KeyCode::F);
    Step(40);

    input.Detach(1);
    inputkit::TouchManager::Instance()->SetEnabled(false); // no touch device either
    Step();
    ASSERT_EQ(ControlsManager::ActiveDevice(), nullptr);
    input.HoldKey(KeyCode::F);
    Step();
    input.ReleaseKey(KeyCode::F);
    input.HoldKey(KeyCode::I);
    Step();
    input.ReleaseKey(KeyCode::I);
    input.HoldKey(KeyCode::E);
    Step();
    EXPECT_EQ(goals->goals, 2);
    EXPECT_TRUE(player->invisible);
    EXPECT_FALSE(toggled->activeSelf()); // keys back to back, no lock-out
}

TEST_F(ShortcutInputTest, ThePausedGameDoesNotRunTheLockoutDown) {
    input.Hold(GamepadButton::Y);
    Step();
    engine::Time::SetTimeScale(0.0f);
    Step(60);
    EXPECT_EQ(goals->goals, 1);
}

TEST_F(ShortcutInputTest, NothingWithoutTheDeveloperTools) {
    DeveloperTools::SetEnabled(false);
    input.Hold(GamepadButton::Y);
    input.Hold(GamepadButton::RightShoulder);
    input.HoldKey(KeyCode::F);
    Step(50);
    EXPECT_EQ(goals->goals, 0);
    EXPECT_FALSE(player->invisible);
}

} // namespace
} // namespace gloamwick::testing

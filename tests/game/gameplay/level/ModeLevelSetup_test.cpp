// What a game mode's level settings change at once in the level's gameplay objects.
#include "tests/support/TestWorld.h"

#include "game/core/ModeSettings.h"
#include "game/gameplay/player/CameraTransition.h"

using namespace gloamwick;

class ModeLevelSetupTest : public gloamwick::testing::TestWorld {};

TEST_F(ModeLevelSetupTest, TheModesThatBlockTheCameraViewBlockThePlayersAction) {
    ASSERT_TRUE(ModeSettings::ApplyToLevel) << "the gameplay installs its part of the level start";
    auto* view = Make("player")->AddComponent<CameraTransition>();
    ModeSettings settings;
    ModeSettings::ApplyToLevel(settings);
    EXPECT_FALSE(view->IsBlocked());
    settings.CameraActionBlocked = true;
    ModeSettings::ApplyToLevel(settings);
    EXPECT_TRUE(view->IsBlocked());
}

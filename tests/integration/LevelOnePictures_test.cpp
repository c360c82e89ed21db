// Level 1 as the screenshots show it: the image-effect modes (the vortex round the player in mode
// 18, the grey picture in mode 19, against the same frame in a plain timed mode), and the continue
// prompt's icon in the opening conversation (the controls' prompt sprite on the bubble's world-space
// canvas, centred on the prompt's plate, drawn over it). The pictures go to the artefacts folder.
#include "tests/integration/LevelOneRun.h"

#include "engine/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/sdl/Screenshots.h"
#include "engine/rendering/sdl/SoftwareRenderTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/guards/DialogueWatcher.h"
#include "game/input/ControlsManager.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace gloamwick::testing {
namespace {

namespace fs = std::filesystem;

fs::path ArtefactDir() {
    const char* dir = std::getenv("GLOAMWICK_ARTEFACTS");
    const fs::path path = dir != nullptr ? fs::path(dir) : fs::temp_directory_path() / "gloamwick-artefacts";
    fs::create_directories(path);
    return path;
}

class LevelOneImageEffects : public LevelOneRun {
  protected:
    // Level 1 in `mode`, a second in, as the screenshots draw it (also written out as `file`).
    std::vector<engine::Color32> Picture(int mode, const std::string& file) {
        Play(mode);
        Step(55);
        EXPECT_TRUE(engine::Screenshots::Capture((ArtefactDir() / file).string()));
        engine::SoftwareRenderTarget target(engine::Screen::width(), engine::Screen::height());
        target.Draw(engine::RenderSystem::BuildFrame());
        std::vector<engine::Color32> pixels;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                pixels.push_back(target.PixelAt(x, y));
        GameManager::Instance()->SetMode(0);
        engine::SceneManager::LoadSceneImmediate(kMenuScene);
        Step(3);
        return pixels;
    }
    static bool Coloured(engine::Color32 c) {
        return std::max({std::abs(c.r - c.g), std::abs(c.g - c.b), std::abs(c.r - c.b)}) > 6;
    }
    // Of the pixels in the middle third of the screen (where the HUD is not), how many do `test`.
    template <typename Test> static int InTheMiddle(Test test) {
        const int w = engine::Screen::width(), h = engine::Screen::height();
        int count = 0;
        for (int y = h / 3; y < 2 * h / 3; ++y)
            for (int x = w / 3; x < 2 * w / 3; ++x)
                count += test(static_cast<std::size_t>(y) * w + x) ? 1 : 0;
        return count;
    }
};

TEST_F(LevelOneImageEffects, TheGreyModeGreysTheLevelAndTheVortexModeTwistsItRoundThePlayer) {
    const std::vector<engine::Color32> plain = Picture(17, "level01-mode17.png");
    const std::vector<engine::Color32> vortex = Picture(18, "level01-mode18-vortex.png");
    const std::vector<engine::Color32> grey = Picture(19, "level01-mode19-grey.png");
    ASSERT_EQ(plain.size(), grey.size());
    const int middle = (engine::Screen::width() / 3) * (engine::Screen::height() / 3);
    // The level is drawn in colour; in mode 19 not a pixel of its middle keeps any.
    EXPECT_GT(InTheMiddle([&](std::size_t i) { return Coloured(plain[i]); }), middle / 4);
    EXPECT_EQ(InTheMiddle([&](std::size_t i) { return Coloured(grey[i]); }), 0);
    // The vortex moves much of the middle round the player, and leaves its colours.
    EXPECT_GT(InTheMiddle([&](std::size_t i) { return vortex[i] != plain[i]; }), middle / 10);
    EXPECT_GT(InTheMiddle([&](std::size_t i) { return Coloured(vortex[i]); }), middle / 4);
}

class LevelOneContinuePrompt : public LevelOneRun {};

TEST_F(LevelOneContinuePrompt, TheHousekeepersBubbleShowsTheContinueIconOnItsPlate) {
    Play(0);
    ASSERT_TRUE(WalkUntil(-1, 0, [] { return DialogueWatcher::Instance()->IsInDialogue(); }));
    Step(5);
    engine::GameObject* marrow = engine::GameObject::Find("Marrow");
    ASSERT_NE(marrow, nullptr);
    auto* icon = marrow->GetComponentInChildren<engine::Image>();
    ASSERT_NE(icon, nullptr) << "the prompt shows its icon";
    const ControlsManager& controls = *engine::Object::FindObjectOfType<ControlsManager>();
    EXPECT_EQ(icon->sprite(), controls.GetPromptSprite(0));
    ASSERT_NE(icon->sprite(), nullptr);
    const engine::Canvas* canvas = engine::Canvas::Of(*icon->gameObject());
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isWorldSpace());

    EXPECT_TRUE(engine::Screenshots::Capture((ArtefactDir() / "level01-continue-prompt.png").string()));
    engine::SoftwareRenderTarget shot(engine::Screen::width(), engine::Screen::height());
    shot.Draw(engine::RenderSystem::BuildFrame());
    // The plate's centre on the screen (y down), where the icon's dark arrowhead lies.
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(canvas->transform()->position());
    const int x = static_cast<int>(std::lround(at.x)), y = engine::Screen::height() - static_cast<int>(at.y);
    const engine::Color32 centre = shot.PixelAt(x, y);
    EXPECT_LT(centre.r + centre.g + centre.b, 3 * 90) << "the icon's ink at " << x << "," << y;
    // Around it the light plate.
    const engine::Color32 plate = shot.PixelAt(
        x, y - static_cast<int>(std::lround(0.21f * engine::Screen::height() /
                                            (2.0f * engine::Camera::main()->orthographicSize()))));
    EXPECT_GT(plate.r + plate.g + plate.b, 3 * 180) << "the plate above the icon";
}

} // namespace
} // namespace gloamwick::testing

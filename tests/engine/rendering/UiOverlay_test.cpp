// The UI over the cameras' pictures: images and texts placed in screen pixels, faded by their
// canvas groups, in screenshots and windows alike.
#include "tests/support/TestWorld.h"

#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/sdl/SoftwareRenderTarget.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class UiOverlayTest : public gloamwick::testing::TestWorld {
  protected:
    UiOverlayTest() {
        Screen::SetResolution(200, 100);
        auto* camera = Make("Main Camera")->AddComponent<Camera>();
        camera->SetBackgroundColor(Color(0, 0, 0, 1));
    }
    ~UiOverlayTest() override { Screen::SetResolution(1024, 768); }

    Image* Picture(Vector3 at, Transform* parent = nullptr) {
        auto texture = std::make_shared<Texture2D>(20, 10);
        texture->SetPixels32(std::vector<Color32>(200, Color32(255, 255, 255, 255)));
        texture->SetFilterMode(FilterMode::Point);
        texture->Apply();
        auto* image = Make("image", parent)->AddComponent<Image>();
        image->SetSprite(Sprite::Create(texture, Rect(0, 0, 20, 10), Vector2(0.5f, 0.5f)));
        image->transform()->SetPosition(at);
        return image;
    }

    SoftwareRenderTarget target{200, 100};
};

TEST_F(UiOverlayTest, AnImageIsItsSpritesSizeInPixelsCentredOnItsPositionFromTheBottomLeft) {
    Image* image = Picture({40, 20, 0});
    image->SetColor(Color(1, 0, 0, 1));
    Step();
    target.Draw(RenderSystem::currentFrame());
    // 20 × 10 pixels around (40, 20) from the bottom-left: x 30..49, rows 75..84 from the top.
    EXPECT_EQ(target.PixelAt(31, 80), Color32(255, 0, 0, 255));
    EXPECT_EQ(target.PixelAt(48, 76), Color32(255, 0, 0, 255));
    EXPECT_EQ(target.PixelAt(28, 80), Color32(0, 0, 0, 255));
    EXPECT_EQ(target.PixelAt(40, 72), Color32(0, 0, 0, 255));
    // Hidden with its object or its component, it is not drawn.
    image->SetEnabled(false);
    target.Draw(RenderSystem::currentFrame());
    EXPECT_EQ(target.PixelAt(40, 80), Color32(0, 0, 0, 255));
}

TEST_F(UiOverlayTest, CanvasGroupsFadeTheirBranchAndTextsAreDrawnToo) {
    GameObject* panel = Make("panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Picture({100, 50, 0}, panel->transform());
    auto* text = Make("text")->AddComponent<Text>();
    text->SetText("Ж 中");
    text->transform()->SetPosition({40, 80, 0});
    Step();
    target.Draw(RenderSystem::currentFrame());
    const Color32 faded = target.PixelAt(100, 50);
    EXPECT_NEAR(faded.r, 128, 2);
    int ink = 0;
    for (int y = 5; y < 35; ++y)
        for (int x = 20; x < 60; ++x)
            ink += target.PixelAt(x, y).r > 128 ? 1 : 0;
    EXPECT_GT(ink, 20);
}

} // namespace

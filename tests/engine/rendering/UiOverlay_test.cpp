// The UI over the cameras' pictures: images and texts placed in screen pixels, faded by their
// canvas groups, in screenshots and windows alike.
#include "tests/support/TestWorld.h"

#include "engine/ClassRegistry.h"
#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/GUI.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/sdl/SoftwareRenderTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/ScriptedInput.h"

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

TEST_F(UiOverlayTest, OnACanvasImagesFillTheirRectanglesAndSlicedOnesKeepTheirBorders) {
    // A 100 × 50 canvas on the 200 × 100 screen: two pixels to a unit.
    GameObject* root = Make("Canvas");
    root->AddComponent<Canvas>()->SetReferenceResolution(Vector2(100, 50));
    root->AddComponent<RectTransform>();
    // A frame 3 pixels wide around a blue middle, sliced with 3-pixel borders.
    auto texture = std::make_shared<Texture2D>(9, 9);
    std::vector<Color32> pixels(81, Color32(255, 0, 0, 255));
    for (int y = 3; y < 6; ++y)
        for (int x = 3; x < 6; ++x)
            pixels[y * 9 + x] = Color32(0, 0, 255, 255);
    texture->SetPixels32(pixels);
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    auto sprite = Sprite::Create(texture, Rect(0, 0, 9, 9), Vector2(0.5f, 0.5f));
    sprite->SetBorder({3, 3, 3, 3});
    GameObject* panel = Make("panel", root->transform());
    auto* rect = panel->AddComponent<RectTransform>();
    // Anchored at the lower-left corner: 10 units in, 40 × 25 big -> pixels 20..99 × 20..69.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({10, 10});
    rect->SetSizeDelta({40, 25});
    auto* image = panel->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    Step();
    target.Draw(RenderSystem::currentFrame());
    // The border is 3 sprite pixels = 3 units = 6 screen pixels whatever the panel's size; the
    // middle stretches over the rest (rows counted from the top).
    EXPECT_EQ(target.PixelAt(22, 55), Color32(255, 0, 0, 255));
    EXPECT_EQ(target.PixelAt(97, 55), Color32(255, 0, 0, 255));
    EXPECT_EQ(target.PixelAt(60, 100 - 22), Color32(255, 0, 0, 255));
    EXPECT_EQ(target.PixelAt(28, 55), Color32(0, 0, 255, 255));
    EXPECT_EQ(target.PixelAt(90, 100 - 28), Color32(0, 0, 255, 255));
    EXPECT_EQ(target.PixelAt(60, 55), Color32(0, 0, 255, 255));
    EXPECT_EQ(target.PixelAt(16, 55), Color32(0, 0, 0, 255));
    EXPECT_EQ(target.PixelAt(103, 55), Color32(0, 0, 0, 255));
    // A later child draws over it; a plain image without a sprite is a tinted rectangle.
    auto* cover = Make("cover", panel->transform())->AddComponent<RectTransform>();
    cover->SetSizeDelta({20, 20});
    cover->gameObject()->AddComponent<Image>()->SetColor(Color(0, 1, 0, 1));
    target.Draw(RenderSystem::currentFrame());
    EXPECT_EQ(target.PixelAt(60, 55), Color32(0, 255, 0, 255));
}

} // namespace

namespace {

// A developer's button drawn from OnGUI, counting its presses.
class PressMe : public MonoBehaviour {
  public:
    int presses = 0;
    void OnGUI() override {
        GUI::Label(Rect(4, 4, 60, 20), "");
        if (GUI::Button(Rect(100, 20, 60, 40), "")) ++presses;
    }
};
GLOAMWICK_CLASS(PressMe, MonoBehaviour) {}

class GuiOverlayTest : public UiOverlayTest {
  protected:
    gloamwick::testing::ScriptedInput input;
};

} // namespace

TEST_F(GuiOverlayTest, AnOnGuiButtonIsDrawnOverThePictureAndPressedWhereTheMouseLetsGo) {
    auto* button = Make("Developer Menu")->AddComponent<PressMe>();
    Step(2);
    ASSERT_EQ(GUI::buttons().size(), 1u);
    target.Draw(RenderSystem::currentFrame());
    // The plate: 60 × 40 pixels from (100, 20) from the top-left, dark and half clear over black.
    const Color32 plate = target.PixelAt(130, 40);
    EXPECT_GT(plate.b, 0);
    EXPECT_LT(plate.b, 40);
    EXPECT_EQ(target.PixelAt(98, 40), Color32(0, 0, 0, 255));
    EXPECT_EQ(target.PixelAt(130, 62), Color32(0, 0, 0, 255));

    // Pressed off the button and let go on it; pressed on it and let go off it: one press.
    input.Mouse(20, 50); // from the bottom-left
    input.HoldMouse();
    Step();
    input.Mouse(130, 60); // (130, 40) from the top-left
    input.ReleaseMouse();
    Step();
    EXPECT_EQ(button->presses, 1);
    input.HoldMouse();
    Step();
    input.Mouse(20, 50);
    input.ReleaseMouse();
    Step();
    EXPECT_EQ(button->presses, 1);
}

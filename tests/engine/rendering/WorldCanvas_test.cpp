// A canvas in world space: placed by its transform, its units scaled into world units, drawn by the
// cameras that see it among the sprites by its sorting, and not part of the screen's UI.
#include "tests/support/TestWorld.h"

#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/sdl/SoftwareRenderTarget.h"
#include "engine/rendering/sdl/UiOverlay.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

const Color32 kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kWhite(255, 255, 255, 255);

class WorldCanvasTest : public gloamwick::testing::TestWorld {
  protected:
    // 80 × 60 pixels, 10 to a unit: world (x, y) is pixel (40 + 10x, 30 − 10y).
    WorldCanvasTest() {
        Screen::SetResolution(80, 60);
        camera = Make("Main Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        camera->SetOrthographicSize(3.0f);
        camera->SetBackgroundColor(Color(0, 0, 0, 1));
        // A canvas of 40 × 20 units at a tenth of a world unit each, centred on (1, 0): 4 × 2
        // world units. Its icon: 10 units square at its right edge, red.
        GameObject* root = Make("Bubble Canvas");
        canvas = root->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::WorldSpace);
        canvas->SetSortingOrder(3);
        root->AddComponent<RectTransform>()->SetSizeDelta(Vector2(40, 20));
        root->transform()->SetPosition({1, 0, 0});
        root->transform()->SetLocalScale({0.1f, 0.1f, 1});
        GameObject* icon = Make("Icon", root->transform());
        auto* rect = icon->AddComponent<RectTransform>();
        rect->SetAnchorMin(Vector2(1, 0.5f));
        rect->SetAnchorMax(Vector2(1, 0.5f));
        rect->SetPivot(Vector2(1, 0.5f));
        rect->SetSizeDelta(Vector2(10, 10));
        image = icon->AddComponent<Image>();
        image->SetColor(Color::red());
    }
    ~WorldCanvasTest() override { Screen::SetResolution(1024, 768); }

    SoftwareRenderTarget& Shot() {
        Step();
        target.Draw(RenderSystem::currentFrame());
        return target;
    }
    // A white square sprite of 2 × 2 units.
    SpriteRenderer* Square(Vector3 at, int order) {
        auto texture = std::make_shared<Texture2D>(4, 4);
        texture->SetPixels32(std::vector<Color32>(16, kWhite));
        texture->SetFilterMode(FilterMode::Point);
        texture->Apply();
        auto* r = Make("square")->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Create(texture, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 2.0f));
        r->transform()->SetPosition(at);
        r->SetSortingOrder(order);
        return r;
    }

    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    SoftwareRenderTarget target{80, 60};
};

TEST_F(WorldCanvasTest, TheCanvasIsPlacedByItsTransformInWorldUnitsThroughItsScale) {
    // The icon covers world x 2..3, y −0.5..0.5: pixels 60..70 × 25..35.
    SoftwareRenderTarget& shot = Shot();
    EXPECT_EQ(shot.PixelAt(65, 30), kRed);
    EXPECT_EQ(shot.PixelAt(61, 26), kRed);
    EXPECT_EQ(shot.PixelAt(58, 30), kBlack);
    EXPECT_EQ(shot.PixelAt(65, 37), kBlack);
    // Moved and turned a quarter anticlockwise: the right edge now points up, the icon at (1, 1.5).
    canvas->transform()->SetPosition({0, 0, 0});
    canvas->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    SoftwareRenderTarget& turned = Shot();
    EXPECT_EQ(turned.PixelAt(40, 15), kRed);
    EXPECT_EQ(turned.PixelAt(65, 30), kBlack);
    // A bigger scale makes the same canvas units bigger in the world: the icon 2 units square.
    canvas->transform()->SetRotation(Quaternion::identity());
    canvas->transform()->SetLocalScale({0.2f, 0.2f, 1});
    SoftwareRenderTarget& bigger = Shot();
    EXPECT_EQ(bigger.PixelAt(71, 30), kRed); // world x 2..4
    EXPECT_EQ(bigger.PixelAt(59, 30), kBlack);
}

TEST_F(WorldCanvasTest, ItIsSortedAmongTheSpritesAndDrawnOnlyByCamerasThatSeeItsLayer) {
    auto* over = Square({2.5f, 0, 0}, 5);
    EXPECT_EQ(Shot().PixelAt(65, 30), kWhite); // the sprite's order 5 over the canvas's 3
    canvas->SetSortingOrder(7);
    EXPECT_EQ(Shot().PixelAt(65, 30), kRed);
    // Same order: the farther one first (the sprite nearer the camera covers the canvas).
    canvas->SetSortingOrder(5);
    over->transform()->SetPosition({2.5f, 0, -1});
    EXPECT_EQ(Shot().PixelAt(65, 30), kWhite);
    over->transform()->SetPosition({2.5f, 0, 1});
    EXPECT_EQ(Shot().PixelAt(65, 30), kRed);
    over->gameObject()->SetActive(false);

    canvas->gameObject()->SetLayer(5);
    camera->SetCullingMask(~(1 << 5));
    EXPECT_EQ(Shot().PixelAt(65, 30), kBlack);
    camera->SetCullingMask(-1);
    EXPECT_EQ(Shot().PixelAt(65, 30), kRed);
}

TEST_F(WorldCanvasTest, ItIsNoPartOfTheScreensUiAndThePointersPassItBy) {
    image->gameObject()->AddComponent<Button>();
    DrawList overlay;
    UiOverlay::Build(80, 60, overlay);
    EXPECT_TRUE(overlay.items.empty());
    EXPECT_TRUE(Canvas::RootsInDrawOrder().empty());
    ASSERT_EQ(Canvas::WorldRoots().size(), 1u);
    EXPECT_EQ(BaseInputModule::ControlAt(Vector2(65, 30)), nullptr);
    // The same branch as a screen canvas is the screen's again.
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    UiOverlay::Build(80, 60, overlay);
    EXPECT_FALSE(overlay.items.empty());
}

} // namespace

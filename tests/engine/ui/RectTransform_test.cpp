// Rect transforms on a canvas scaled to the screen: anchors, pivots, stretching, scale, and the
// navigation between UI selectables measured on their rectangles.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gloamwick::testing {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

class RectTransformTest : public TestWorld {
  protected:
    RectTransformTest() {
        engine::Screen::SetResolution(640, 360);
        root = Make("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<RectTransform>();
    }
    ~RectTransformTest() override { engine::Screen::SetResolution(1024, 768); }

    RectTransform* Child(const char* name, engine::GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 pivot, Vector2 at, Vector2 size) {
        auto* rect = Make(name, parent->transform())->AddComponent<RectTransform>();
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
        return rect;
    }

    engine::GameObject* root;
    engine::Canvas* canvas;
};

TEST_F(RectTransformTest, TheCanvasScalesItsReferenceToTheScreenAndChildrenFollowTheirAnchors) {
    // 1280 × 720 on a 640 × 360 screen: half a pixel to a canvas unit, at either match.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    ExpectRect(canvas->canvasRect(), 0, 0, 1280, 720);
    // A wider screen matched half by width and half by height scales by the geometric mean.
    engine::Screen::SetResolution(1280 * 2, 720);
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-4f);
    engine::Screen::SetResolution(640, 360);

    // Anchored to the top-right corner, pivot at its own top-right, 20 units in from each side.
    RectTransform* corner = Child("corner", root, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    ExpectRect(corner->canvasRect(), 1280 - 220, 720 - 120, 200, 100);
    ExpectRect(corner->screenRect(), (1280 - 220) / 2.0f, (720 - 120) / 2.0f, 100, 50);
    // Stretched over the lower half, less 10 units at each side.
    RectTransform* band = Child("band", root, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    ExpectRect(band->canvasRect(), 10, 10, 1260, 340);
    // A child of the band, centred in it; the band's scale doubles it about the band's pivot.
    RectTransform* inner =
        Child("inner", band->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {50, 50});
    ExpectRect(inner->canvasRect(), 640 + 100 - 25, 180 - 25, 50, 50);
    band->transform()->SetLocalScale(engine::Vector3(2, 2, 1));
    ExpectRect(inner->canvasRect(), 640 + 200 - 50, 180 - 50, 100, 100);
    // The anchored position moves the pivot, the rectangle with it: what the slide panels tween.
    corner->SetAnchoredPosition({-20, -120});
    ExpectRect(corner->canvasRect(), 1280 - 220, 720 - 220, 200, 100);
}

TEST_F(RectTransformTest, MovesNavigateBetweenTheRectanglesNotTheObjectPositions) {
    auto* system = Make("EventSystem")->AddComponent<engine::EventSystem>();
    // Two buttons one above the other; their Transforms all stand at the origin.
    RectTransform* upper =
        Child("upper", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {300, 60});
    RectTransform* lower =
        Child("lower", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {300, 60});
    auto* a = upper->gameObject()->AddComponent<engine::Selectable>();
    auto* b = lower->gameObject()->AddComponent<engine::Selectable>();
    EXPECT_EQ(a->FindSelectableOnDown(), b);
    EXPECT_EQ(b->FindSelectableOnUp(), a);
    EXPECT_EQ(a->FindSelectableOnUp(), nullptr);
    system->SetSelectedGameObject(a->gameObject());
    EXPECT_EQ(system->currentSelectedGameObject(), a->gameObject());
}

} // namespace
} // namespace gloamwick::testing

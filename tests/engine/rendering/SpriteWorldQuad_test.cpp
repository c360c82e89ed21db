// A sprite keeps its quad's world corners between frames: whatever moves it after it was drawn
// (its own transform, an ancestor, a new parent, a flip, a new sprite) must show in the next list.
#include "tests/support/TestWorld.h"

#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/SpriteRenderer.h"

#include <functional>
#include <optional>

using namespace engine;

namespace {

// Builds a small world with one sprite under a parent object, then changes it step by step and
// compares one drawn corner with a worked-out position. The constructor sets up the camera, two
// possible parents and the sprite. Drawn builds a fresh draw list through that camera, and the
// test calls it before the first change and twice after each one.
class SpriteWorldQuadTest : public gloamwick::testing::TestWorld {
  protected:
    SpriteWorldQuadTest() {
        camera = Make("Main Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        texture = std::make_shared<Texture2D>(4, 4);
        sprite = Sprite::Create(texture, Rect(0, 0, 4, 4), Vector2(0, 0), 4.0f); // 1 × 1 from its corner
        holder = Make("holder");
        other = Make("other");
        other->transform()->SetPosition({-3, 0, 0});
        renderer = Make("sprite")->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        // The holder is still at the origin here, so the first corner expected is simply the
        // sprite's width, (1, 0, 0).
        renderer->transform()->SetParent(holder->transform());
    }
    // The bottom-right corner drawn, or none when the sprite is left out.
    std::optional<Vector3> Drawn() {
        // The fixture makes a single sprite, so the first item can only be its quad.
        DrawList list;
        RenderSystem::BuildDrawList(*camera, list);
        if (list.items.empty()) return std::nullopt;
        return list.items[0].corners[1];
    }

    Camera* camera = nullptr;
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<engine::Sprite> sprite;
    GameObject* holder = nullptr;
    GameObject* other = nullptr;
    SpriteRenderer* renderer = nullptr;
};

TEST_F(SpriteWorldQuadTest, ChangesAfterADrawnFrameShowInTheNext) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::optional<Vector3> corner;
    };
    // Each change builds on those before it, so the order matters. After the scale case the
    // sprite's origin is at x 2; the flip mirrors the quad about its pivot, which takes the corner
    // from 2 + 2 = 4 to 2 - 2 = 0.
    const Case cases[] = {
        {"own move",
         [this] {
             renderer->transform()->SetLocalPosition({1, 0, 0});
         },
         Vector3(2, 0, 0)},
        {"parent move",
         [this] {
             holder->transform()->SetPosition({0, 2, 0});
         },
         Vector3(2, 2, 0)},
        {"parent scale",
         [this] {
             // Sprite offset 1 plus width 1 is 2 units from the holder, doubled to 4; y stays at
             // the holder's own 2.
             holder->transform()->SetLocalScale({2, 2, 1});
         },
         Vector3(4, 2, 0)},
        {"flip", [this] { renderer->SetFlipX(true); }, Vector3(0, 2, 0)},
        {"new parent, local pose kept",
         [this] { renderer->transform()->SetParent(other->transform(), false); }, Vector3(-3, 0, 0)},
        {"new parent's move",
         [this] {
             other->transform()->SetPosition({-3, 1, 0});
         },
         Vector3(-3, 1, 0)},
        {"new sprite",
         [this] { renderer->SetSprite(Sprite::Create(texture, Rect(0, 0, 4, 4), Vector2(1, 0), 4.0f)); },
         Vector3(-2, 1, 0)},
        {"out of view",
         [this] {
             other->transform()->SetPosition({-300, 1, 0});
         },
         std::nullopt},
        {"back in view",
         [this] {
             other->transform()->SetPosition({-3, 1, 0});
         },
         Vector3(-2, 1, 0)},
    };
    EXPECT_EQ(Drawn(), Vector3(1, 0, 0));
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(Drawn(), c.corner) << c.what;
        // Nothing changed since the last call, so this checks that the kept corners hold the new
        // place too.
        EXPECT_EQ(Drawn(), c.corner) << c.what << ", the frame after";
    }
}

} // namespace

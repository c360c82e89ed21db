// Sprite shadows cast away from the level's lights, and the light registry they ask.
#include "tests/support/TestWorld.h"

#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/DrawCollector.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "game/presentation/LightRegistry.h"
#include "game/presentation/SpriteShadow.h"
#include "kits/lights/LightsCamera.h"

#include <cmath>

using namespace engine;
using gloamwick::LightRegistry;
using gloamwick::SpriteShadow;

namespace {

// Gives a sprite a shadow, places lights in the registry, and checks the offset the shadow writes
// into its material. The registry holds plain positions that tests may set directly or have
// collected from a scene; a shadow reads them when it is refreshed. The registry is created first,
// so it is there before the first shadow starts. The drawing test then follows the offset into the
// sprite's draw items.
class SpriteShadowTest : public gloamwick::testing::TestWorld {
  protected:
    SpriteShadowTest() { registry = Make("registry")->AddComponent<LightRegistry>(); }

    // A shadowed sprite at the origin, its shadow refreshed once.
    SpriteShadow* Shadowed() {
        auto texture = std::make_shared<Texture2D>(2, 2);
        texture->Apply();
        auto* sprite = Make("crate")->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Create(texture, Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f), 2.0f));
        sprite->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Sprites/Shadowed")));
        auto* shadow = sprite->gameObject()->AddComponent<SpriteShadow>();
        // The shadow's material is read by the tests right after this, so the shadow has to have
        // run once.
        Step();
        return shadow;
    }
    static Vector2 Offset(const SpriteShadow* shadow) {
        return {shadow->ShadowMaterial->GetFloat(SpriteShadow::kOffsetX),
                shadow->ShadowMaterial->GetFloat(SpriteShadow::kOffsetY)};
    }

    LightRegistry* registry;
};

} // namespace

TEST_F(SpriteShadowTest, TheOffsetPointsAwayFromTheLightsScaledAndClampedPerAxis) {
    struct Case {
        const char* what;
        std::vector<Vector3> lights;
        Vector2 offset;
    };
    // The light is 60 away, about 42.4 on each axis, which gives an offset of 0.424 on each. Both
    // stay under the limit of 0.5 although the whole offset is 0.6 long; limiting the length
    // instead would shorten it.
    const float diagonal = 0.6f / std::sqrt(2.0f);
    // The offset is the mean light position divided by 100 with its sign turned, held within ±0.5
    // on each axis. A light weighs 100 minus its distance, so at exactly 100 it weighs nothing and
    // the offset is zero, just as without lights.
    const Case cases[] = {
        {"one light 40 below", {{0, -40, 0}}, {0, 0.4f}},
        {"60 to the right, clamped", {{60, 0, 0}}, {-0.5f, 0}},
        {"60 away on the diagonal, not shortened",
         {{-60 * diagonal / 0.6f, -60 * diagonal / 0.6f, 0}},
         {diagonal, diagonal}},
        {"exactly at the distance limit", {{100, 0, 0}}, {0, 0}},
        {"none", {}, {0, 0}},
        // Weights 80 and 40: the mean light stands at (20·80 + (−60)·40) / 120 = −6.67.
        {"two lights weighted by nearness", {{20, 0, 0}, {-60, 0, 0}}, {20.0f / 3.0f / 100.0f, 0}},
    };
    SpriteShadow* shadow = Shadowed();
    for (const Case& c : cases) {
        registry->LightPositions = c.lights;
        // One shadow serves all cases, so a refresh must also bring an earlier offset back to
        // zero.
        shadow->Refresh();
        const Vector2 offset = Offset(shadow);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-5f) << c.what;
        EXPECT_NEAR(offset.y, c.offset.y, 1e-5f) << c.what;
    }
}

TEST_F(SpriteShadowTest, TheSilhouetteIsDrawnUnderTheSpriteMovedByTheOffset) {
    // Set before the sprite is made, because the step in Shadowed is what turns the lights into an
    // offset.
    registry->LightPositions = {{0, -40, 0}};
    SpriteShadow* shadow = Shadowed();
    std::vector<DrawItem> items;
    DrawCollector collector(items);
    shadow->GetComponent<SpriteRenderer>()->CollectDrawItems(collector);
    ASSERT_EQ(items.size(), 2u);
    // The silhouette comes first in the list and the sprite after it, so the sprite covers its
    // shadow. The light 40 below moves the silhouette up by 0.4.
    EXPECT_EQ(items[0].corners[0], items[1].corners[0] + Vector3(0, 0.4f, 0));
    EXPECT_EQ(items[0].color, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(items[1].color, Color::white());
}

TEST_F(SpriteShadowTest, TheRegistryCollectsOnlyObjectsOnTheLightLayers) {
    auto* camera = Make("lights camera")->AddComponent<lights::LightsCamera>();
    camera->LightLayers = 1 << 8;
    // The layer also serves as the x position, so a lamp wrongly collected from layer 0 would show
    // up at x 0.
    for (int layer : {8, 0, 8}) {
        GameObject* lamp = Make("lamp");
        lamp->SetLayer(layer);
        lamp->transform()->SetPosition({static_cast<float>(layer), 1, 5});
    }
    registry->CollectLights(camera->gameObject()->scene());
    // Depth is dropped, z 5 becoming 0, and two lamps in the same place are both kept, since each
    // counts towards the mean.
    EXPECT_EQ(registry->LightPositions, (std::vector<Vector3>{{8, 1, 0}, {8, 1, 0}}));
    // The sides 3 and 4 give 5; the 9 units between the two depths do not count.
    EXPECT_FLOAT_EQ(LightRegistry::PlanarDistance({0, 0, 7}, {3, 4, -2}), 5.0f);
}

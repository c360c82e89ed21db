// The guards' liveries in the real levels: the state rooms' guards wear the house's, the
// outbuildings' the yard's, on every facing's skeleton; the other groups' guards keep the night blue.
#include "tests/integration/LevelRun.h"

#include "engine/content/Resources.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Material.h"
#include "game/guards/GuardController.h"
#include "kits/skeleton/SkeletonRenderer.h"

namespace gloamwick::testing {
namespace {

class GuardLiveries : public LevelRun {
  protected:
    GuardLiveries() { Start(); }
};

TEST_F(GuardLiveries, EachGroupsGuardsWearItsLiveryOnEveryFacing) {
    struct Case {
        int buildIndex;
        const char* material; // none: the guard's own page
    };
    const Case cases[] = {{9, nullptr}, {16, "art/guard/guard_house.mat"}, {24, "art/guard/guard_yard.mat"}};
    for (const Case& c : cases) {
        engine::SceneManager::LoadSceneImmediate(c.buildIndex);
        Step(5);
        ASSERT_EQ(ActiveScene(), c.buildIndex);
        const std::shared_ptr<engine::Material> livery =
            c.material != nullptr ? engine::Resources::Load<engine::Material>(c.material) : nullptr;
        ASSERT_TRUE(c.material == nullptr || livery != nullptr) << c.material;
        const auto guards = engine::Object::FindObjectsOfType<GuardController>();
        ASSERT_FALSE(guards.empty()) << "scene " << c.buildIndex;
        if (livery != nullptr) {
            EXPECT_EQ(livery->mainTexture()->filterMode(), engine::FilterMode::Point)
                << "as crisp as his page";
        }
        for (GuardController* guard : guards) {
            const auto skeletons = guard->GetComponentsInChildren<skeleton::SkeletonRenderer>(true);
            EXPECT_EQ(skeletons.size(), 5u) << guard->gameObject()->name();
            for (skeleton::SkeletonRenderer* skeleton : skeletons)
                EXPECT_EQ(skeleton->PageMaterial("guard"), livery)
                    << "scene " << c.buildIndex << ", " << guard->gameObject()->name() << ", "
                    << skeleton->gameObject()->name();
        }
    }
}

} // namespace
} // namespace gloamwick::testing

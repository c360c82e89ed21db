// A skeleton container's fills: each delivery plays the next fill animation (the last one again once
// they are used up), the idle follows a fill's end once, an empty list only closes, and an opened
// container stops listening for good however often it was filled. Its highlight sits on its slot's
// material until the first fill's end, and on its renderer through the base operations from then on.
#include "engine/GameObject.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "game/core/GameManager.h"
#include "game/gameplay/interaction/SkeletonContainer.h"
#include "game/gameplay/player/PlayerController.h"
#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

// Drives a container with two half-second fills and a one-second idle, and watches track 0 of its
// skeleton to see which animation runs. CloseAndAdvance starts a fill, the end of that fill brings
// the idle, and Open cuts the container off from later ends. The highlight is read in two places,
// the slot's material and the renderer's property block, because a finished fill moves it from the
// first to the second.
class SkeletonContainerTest : public TestWorld {
  protected:
    // The sack stays inactive while it is put together, so activation finds the skeleton data,
    // prompt type and idle name already set.
    SkeletonContainerTest() {
        Make("Persistent")->AddComponent<GameManager>();
        auto data = std::make_shared<skeleton::SkeletonData>();
        data->SetName("sack");
        data->AddSlot({"lid", "", engine::Color::white()});
        data->AddSkin("default");
        for (const char* name : {"fill1", "fill2"})
            data->AddAnimation(name, 0.5f);
        data->AddAnimation("idle", 1.0f);
        engine::GameObject* sack = Make("Sack");
        sack->SetActive(false);
        animation = sack->AddComponent<skeleton::SkeletonAnimation>();
        animation->SetSkeletonDataAsset(data);
        container = sack->AddComponent<SkeletonContainer>();
        container->PromptType = Interactable::kContainer;
        container->IdleAnimation = "idle";
        sack->SetActive(true);
        animation->Initialize(true);
        PlayerController::SetActive(true);
        Step(1);
    }
    // The player's active flag is static and would otherwise carry over into the next test.
    ~SkeletonContainerTest() override { PlayerController::SetActive(false); }
    // An empty track gives an empty string, so a comparison with an animation name fails cleanly
    // instead of reading through a null entry.
    std::string Playing() const {
        const skeleton::TrackEntry* entry = animation->state()->GetCurrent(0);
        return entry != nullptr ? entry->Animation().Name() : "";
    }

    skeleton::SkeletonAnimation* animation = nullptr;
    SkeletonContainer* container = nullptr;
};

TEST_F(SkeletonContainerTest, FillsAdvanceToTheLastAndTheIdleFollowsOnce) {
    container->FillAnimations = {"fill1", "fill2"};
    container->CloseAndAdvance();
    EXPECT_TRUE(container->IsClosed());
    EXPECT_EQ(Playing(), "fill1");
    container->CloseAndAdvance();
    // This is the third delivery for two fills: the first plays entry 0, the second entry 1, and
    // this one stays on entry 1 instead of running past the list.
    container->CloseAndAdvance();
    EXPECT_EQ(Playing(), "fill2") << "the last again";
    // Forty steps at sixty per second are about 0.67 s, enough for the 0.5 s fill to end.
    Step(40);
    EXPECT_EQ(Playing(), "idle");

    container->Open();
    EXPECT_FALSE(container->IsClosed());
    // The fill is started directly on the track, so its end would bring the idle back if even one
    // of the three deliveries had left a listener behind.
    animation->state()->SetAnimation(0, "fill1", false);
    Step(40);
    EXPECT_EQ(Playing(), "fill1") << "an opened container no longer answers the ends";
}

TEST_F(SkeletonContainerTest, AnEmptyFillListOnlyCloses) {
    container->CloseAndAdvance();
    EXPECT_TRUE(container->IsClosed());
    // The index stays at -1, its value before any fill has been played.
    EXPECT_EQ(container->FillIndex, -1);
}

TEST_F(SkeletonContainerTest, TheSlotHighlightGivesWayToTheBaseOneAfterAFill) {
    container->HighlightMaterial = std::make_shared<engine::Material>(engine::Shader::Find("Game/Highlight"));
    container->SkeletonRenderer = animation;
    container->HighlightSlot = "lid";
    container->FillAnimations = {"fill1"};
    // A slot without a material reads as -1, so it cannot pass for a highlight of strength 0.
    auto lidStrength = [&] {
        const auto material = animation->SlotMaterial("lid");
        return material ? material->GetFloat(Interactable::kHighlightStrength) : -1.0f;
    };
    // Reads the renderer's property block and not a material, which keeps this route apart from
    // the slot's.
    auto bodyStrength = [&] {
        engine::MaterialPropertyBlock block;
        animation->meshRenderer()->GetPropertyBlock(block);
        return block.GetFloat(Interactable::kHighlightStrength);
    };
    container->Activate(true, false);
    EXPECT_EQ(animation->SlotMaterial("lid"), container->HighlightMaterial);
    EXPECT_FLOAT_EQ(lidStrength(), 1.0f);
    EXPECT_FLOAT_EQ(bodyStrength(), 0.0f) << "only the slot";
    container->Deactivate(true, true);
    EXPECT_FLOAT_EQ(lidStrength(), 0.0f);

    container->CloseAndAdvance();
    Step(40); // the fill ends with the player in play
    // The emptied slot name is what a maintainer can look for: after it, Activate raises the
    // strength on the renderer.
    EXPECT_TRUE(container->HighlightSlot.empty());
    container->Activate(true, false);
    EXPECT_FLOAT_EQ(bodyStrength(), 1.0f) << "now the renderer itself";
    // The value is 0 and not -1, so the slot still has its material; it just no longer lights up.
    EXPECT_FLOAT_EQ(lidStrength(), 0.0f);
    container->Deactivate(true, true);
    EXPECT_FLOAT_EQ(bodyStrength(), 0.0f);
    EXPECT_FALSE(container->Highlighted);
}

} // namespace
} // namespace gloamwick::testing

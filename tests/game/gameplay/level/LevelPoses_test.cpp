// Level objects that show what a level should start with: a state that jumps to another's end pose,
// and the pending level's piece placed and revealed.
#include "tests/game/core/SaveTestWorld.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerLayer.h"
#include "game/gameplay/level/PendingLevelPresenter.h"
#include "game/gameplay/level/StatePoseSnap.h"

using namespace gloamwick;

namespace {

// The tests run the start of a level for objects that pick their opening look from data, then
// check which state or piece is showing. A controller built here has two states, and the behaviour
// attached to the first makes the animator leave it for a named target. The presenters instead
// compare their entries with the scene loader's pending level, which has to be set before the step
// in which they choose.
std::shared_ptr<engine::AnimatorController> Gate(const std::string& target) {
    using T = engine::AnimatorControllerParameterType;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter({StatePoseSnap::kSpeedParameter, 0, T::Float});
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->SetLength(1.0f);
    engine::AnimatorControllerLayer layer{"Base Layer"};
    engine::AnimatorState start{"Start"};
    // A factory is stored, not a behaviour, so each run of it makes a new snap. The name is
    // captured by copy because the lambda outlives this call.
    start.behaviours.push_back([target] {
        auto snap = std::make_unique<StatePoseSnap>();
        snap->TargetState = target;
        return snap;
    });
    layer.states = {start, engine::AnimatorState{"Open", clip}};
    c->AddLayer(layer);
    c->Build();
    return c;
}

class LevelPoses : public gloamwick::testing::SaveWorld {
  protected:
    LevelPoses() { Boot(); }
};

} // namespace

TEST_F(LevelPoses, AGateStartsInTheEndPoseOfItsTargetState) {
    auto* gate = Make("Gate")->AddComponent<engine::Animator>();
    gate->SetRuntimeAnimatorController(Gate("Open"));
    auto* still = Make("Still")->AddComponent<engine::Animator>();
    still->SetRuntimeAnimatorController(Gate(""));
    Step(2);
    const engine::AnimatorStateInfo info = gate->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Open"));
    // Open's clip lasts a whole second and only two frames have passed, so a normalized time of 1
    // means the state was entered at its end, not played through.
    EXPECT_GE(info.normalizedTime, 1.0f);
    EXPECT_TRUE(still->GetCurrentAnimatorStateInfo(0).IsName("Start"));
}

TEST_F(LevelPoses, ThePendingLevelsPieceIsPlacedAndItsFirstChildShownATenthLater) {
    engine::GameObject* piece = Make("Piece");
    Make("Sign", piece->transform())->SetActive(false);
    piece->SetActive(false);
    GameManager::SceneLoader()->PendingLevel = 3;
    auto* presenter = Make("Presenter")->AddComponent<PendingLevelPresenter>();
    // The second entry for level 3 has no piece and must not displace the first. Level 2 is not
    // pending, so its empty entry plays no part.
    presenter->Entries = {{2, nullptr}, {3, piece}, {3, nullptr}};
    auto* none = Make("None")->AddComponent<PendingLevelPresenter>();
    none->Entries = {{5, piece}};
    Step();
    ASSERT_TRUE(presenter->Shown);
    EXPECT_FALSE(none->Shown);
    EXPECT_FALSE(presenter->Shown->children().front()->activeSelf());
    // Ten frames are about 0.17 seconds, just past the tenth of a second the child waits.
    Step(10);
    EXPECT_TRUE(presenter->Shown->children().front()->activeSelf());
}

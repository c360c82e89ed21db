// Noises heard by area: the guards within a bubble's reach are told, whatever there is to show.
#include "tests/game/guards/GuardWorld.h"

#include "engine/content/SceneManager.h"
#include "game/core/GameEvents.h"
#include "game/core/PrefabPool.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/guards/HintBubbles.h"
#include "game/platform/AchievementId.h"

using namespace engine;
using namespace gloamwick;

namespace {

class Hints : public gloamwick::testing::GuardWorld {
  protected:
    Hints() {
        spawnerObject = Make("Hints");
        spawner = spawnerObject->AddComponent<HintSpawner>();
        source = At("Noisy", {5.0f, 5.0f})->AddComponent<GameEntity>();
    }
    GridPathMover* ListeningGuard(Vector2 at) {
        GridPathMover* guard = MakeGuard(at);
        guard->GetComponent<GuardController>()->Listening = true;
        return guard;
    }
    void Refresh() { enemies->OnSceneLoaded(SceneManager::GetActiveScene(), LoadSceneMode::Single); }
    static bool Heard(GridPathMover* guard, const GameEntity* what) {
        return guard->GetComponent<GuardController>()->OfferedTarget.get() == what;
    }
    int Crowds() const { return achievements->Count(static_cast<int>(AchievementId::Crowd)); }

    GameObject* spawnerObject = nullptr;
    HintSpawner* spawner = nullptr;
    GameEntity* source = nullptr;
};

TEST_F(Hints, ThreeGuardsInsideANightBubbleAllHearItWithoutABubbleToShow) {
    // Night (no clock): radius 2 + 1 gives size 3, a reach of 3 x 0.345 = 1.035.
    GridPathMover* near1 = ListeningGuard({5.9f, 5.0f});
    GridPathMover* near2 = ListeningGuard({4.1f, 5.0f});
    GridPathMover* near3 = ListeningGuard({5.0f, 5.9f});
    GridPathMover* far = ListeningGuard({6.2f, 5.0f});
    Refresh();
    EXPECT_FLOAT_EQ(spawner->WorldSize(2.0f), 3.0f);
    Step();
    GameEvents::RaiseNoiseMade(source, NoiseInfo{2.0f, source});
    EXPECT_TRUE(Heard(near1, source) && Heard(near2, source) && Heard(near3, source));
    EXPECT_FALSE(Heard(far, source));
    EXPECT_EQ(Crowds(), 1) << "the spawner has no pool at all: the guards hear anyway";
}

TEST_F(Hints, HiddenBubblesStillCarryTheNoiseAndAMissingTargetHarmsNobody) {
    GridPathMover* guard = ListeningGuard({5.5f, 5.0f});
    Refresh();
    spawner->WorldBubblesHidden = true;
    Step();
    GameEvents::RaiseNoiseMade(source, NoiseInfo{1.0f, source});
    EXPECT_TRUE(Heard(guard, source));

    // A bare entity, made only to carry a position, and no entity at all: the later listeners of
    // the hub still get the noise.
    GameEntity bare;
    bare.SetCachedPosition({5.0f, 5.0f, 0.0f});
    EXPECT_NO_THROW(GameEvents::RaiseNoiseMade(nullptr, NoiseInfo{1.0f, &bare}));
    EXPECT_NO_THROW(GameEvents::RaiseNoiseMade(source, NoiseInfo{1.0f, nullptr}));
}

} // namespace

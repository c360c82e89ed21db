// Level 1's two guards from the real content, booted as the game boots: each walks its round
// waypoint by waypoint, and a player who walks into a cone is seen, chased, caught and knocked
// down, after which the level loads again with both guards back on their rounds.
#include "tests/integration/GameBoot.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/GameModeBehaviour.h"
#include "game/core/NoiseInfo.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/guards/EnemyManager.h"
#include "game/guards/HintBubbles.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundEmitter.h"
#include "kits/behaviour/Blackboard.h"
#include "kits/behaviour/GraphOwner.h"
#include "tests/support/ScriptedInput.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace gloamwick::testing {
namespace {

constexpr int kMenuScene = 33;
constexpr int kLevelOne = 1;

struct GuardLog {
    std::vector<engine::Vector2> hits;
    int downs = 0;
    static GuardLog& Get() {
        static GuardLog log;
        return log;
    }
    static void Hit(engine::Vector2 direction) { Get().hits.push_back(direction); }
    static void Down() { ++Get().downs; }
};

class LevelOneGuards : public GameBoot {
  protected:
    LevelOneGuards() {
        input_ = std::make_unique<ScriptedInput>();
        GuardLog::Get() = {};
        GameEvents::add_PlayerHit(&GuardLog::Hit);
        GameEvents::add_PlayerDown(&GuardLog::Down);
        GameEvents::add_LevelCompleted({this, &LevelOneGuards::Completed});
        engine::SceneManager::LoadSceneImmediate(0);
        EXPECT_TRUE(StepUntilScene(kMenuScene));
        input_->Attach(1);
        Step(3);
    }
    // Level 1 in story mode unless told otherwise.
    void Play(int mode = 0) {
        GameManager::Instance()->SetMode(mode);
        engine::SceneManager::LoadSceneImmediate(kLevelOne);
        Step(5);
    }
    ~LevelOneGuards() override {
        GameEvents::remove_PlayerHit(&GuardLog::Hit);
        GameEvents::remove_PlayerDown(&GuardLog::Down);
        GameEvents::remove_LevelCompleted({this, &LevelOneGuards::Completed});
        engine::Time::SetTimeScale(1.0f);
    }
    void Completed() { ++completed_; }
    int completed_ = 0;
    void TearDown() override {
        for (const engine::LogLine& line : log.lines())
            EXPECT_NE(line.type, engine::LogType::Exception) << line.text;
    }

    static GridPathMover& Guard(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        if (object == nullptr) throw std::runtime_error(std::string("no guard ") + name);
        return *object->GetComponent<GridPathMover>();
    }
    static int RoundIndex(GridPathMover& guard) {
        return guard.TreeOwner->blackboard().GetValue<int>("Index");
    }
    static engine::Vector2 At(GridPathMover& guard) {
        const engine::Vector3 p = guard.Position();
        return {p.x, p.y};
    }
    static engine::Vector2 WaypointAt(const char* name) {
        const engine::Vector3 p = engine::GameObject::Find(name)->transform()->position();
        return {p.x, p.y};
    }
    PlayerController& Player() { return *engine::Object::FindObjectOfType<PlayerController>(); }
    engine::Rigidbody2D& Body() { return *Player().GetComponent<engine::Rigidbody2D>(); }
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            Step();
        return done();
    }

    // Waits until the east guard sets off east along the east room's south wall, then walks the
    // player west into its cone from five units ahead of it, until it chases him.
    bool WalkIntoTheEastCone() {
        GridPathMover& east = Guard("Warden East");
        if (!StepUntil([&] { return RoundIndex(east) == 1 && At(east).x > 1.5f; }, 600)) return false;
        Body().SetPosition(At(east) + engine::Vector2(5.0f, 0.0f));
        Body().SetVelocity(engine::Vector2(0, 0));
        input_->Stick(-1, 0);
        const bool seen = StepUntil([&] { return east.StateName() == "Chase"; }, 120);
        input_->Stick(0, 0);
        return seen;
    }

    std::unique_ptr<ScriptedInput> input_;
};

TEST_F(LevelOneGuards, EachGuardWalksItsRoundInOrderAndLooksAroundAtEveryWaypoint) {
    Play();
    struct Round {
        const char* guard;
        std::vector<const char*> waypoints;
        std::vector<int> expected;
    };
    // Without a loop a round turns back at its ends.
    const std::vector<Round> rounds = {
        {"Warden East", {"East Round 0", "East Round 1", "East Round 2"}, {1, 2, 1, 0, 1}},
        {"Warden West", {"West Round 0", "West Round 1"}, {1, 0, 1, 0, 1}},
    };
    std::vector<std::vector<int>> visited(rounds.size());
    std::vector<int> last(rounds.size(), 0);
    // The frame since which the guard stands at the waypoint it walked to (-1: not there yet).
    std::vector<int> standingSince(rounds.size(), -1);
    auto done = [&] {
        for (std::size_t r = 0; r < rounds.size(); ++r)
            if (visited[r].size() < rounds[r].expected.size()) return false;
        return true;
    };
    for (int frame = 0; frame < 60 * 60 && !done(); ++frame) {
        Step();
        for (std::size_t r = 0; r < rounds.size(); ++r) {
            GridPathMover& guard = Guard(rounds[r].guard);
            ASSERT_EQ(guard.StateName(), "Patrol") << rounds[r].guard << " saw nobody";
            const int index = RoundIndex(guard);
            // The first pick is made at the post the guard starts on.
            if (index != last[r] && !visited[r].empty()) {
                // The next waypoint is picked only after the guard stood at the one before and
                // looked around there for its two seconds.
                EXPECT_GE(standingSince[r], 0) << rounds[r].guard << " left before arriving, frame " << frame;
                if (standingSince[r] >= 0) {
                    EXPECT_GE(frame - standingSince[r], 110) << rounds[r].guard << " did not look around";
                }
            }
            if (index != last[r]) {
                visited[r].push_back(index);
                last[r] = index;
                standingSince[r] = -1;
            }
            const engine::Vector2 waypoint = WaypointAt(rounds[r].waypoints[static_cast<std::size_t>(index)]);
            if ((At(guard) - waypoint).magnitude() < 0.6f) {
                if (standingSince[r] < 0) standingSince[r] = frame;
            } else {
                standingSince[r] = -1;
            }
        }
    }
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        SCOPED_TRACE(rounds[r].guard);
        visited[r].resize(std::min(visited[r].size(), rounds[r].expected.size()));
        EXPECT_EQ(visited[r], rounds[r].expected);
    }
    EXPECT_TRUE(EnemyManager::Instance()->Chasers.empty());
}

TEST_F(LevelOneGuards, AGuardThatHearsANoiseGoesToLookThereAndThenWalksItsRoundAgain) {
    Play();
    GridPathMover& east = Guard("Warden East");
    GridPathMover& west = Guard("Warden West");
    ASSERT_TRUE(StepUntil([&] { return RoundIndex(east) == 1 && At(east).x > 1.5f; }, 600));
    // Something by the exit falls over: heard within 6.9 units by day, 8.3 by
    // night; the east room's guard is nearer than that, the west room's guard never is.
    GameEntity* spot = engine::GameObject::Find("East Round 2")->GetComponent<GameEntity>();
    GameEvents::RaiseNoiseMade(spot, NoiseInfo{5.0f, spot});
    ASSERT_TRUE(StepUntil([&] { return east.StateName() == "Investigate"; }, 5)) << east.StateName();
    EXPECT_EQ(west.StateName(), "Patrol");
    const engine::Vector2 noise = WaypointAt("East Round 2");
    ASSERT_TRUE(StepUntil([&] { return (At(east) - noise).magnitude() < 0.6f; }, 600)) << "went to the noise";
    int looked = 0;
    for (; east.StateName() == "Investigate" && looked < 400; ++looked)
        Step();
    EXPECT_EQ(east.StateName(), "Patrol");
    EXPECT_GE(looked, 150) << "it looked around there first";
    const int index = RoundIndex(east);
    EXPECT_TRUE(StepUntil([&] { return RoundIndex(east) != index; }, 900)) << "its round goes on";
    EXPECT_EQ(west.StateName(), "Patrol");
}

TEST_F(LevelOneGuards, ThePlayersStepsBehindAGuardMakeItTurnRoundAndComeToLook) {
    Play();
    GridPathMover& west = Guard("Warden West");
    // The west guard sets off east along the west room's north half, his back to the west wall.
    ASSERT_TRUE(StepUntil([&] { return RoundIndex(west) == 1 && At(west).x > -6.5f; }, 300));
    Body().SetPosition(At(west) - engine::Vector2(0.8f, 0.0f)); // close behind him, out of his cone
    Body().SetVelocity(engine::Vector2(0, 0));
    Step();
    EXPECT_EQ(west.StateName(), "Patrol") << "not seen";
    input_->Stick(0, -1); // the first step is heard
    EXPECT_TRUE(StepUntil([&] { return west.StateName() == "Investigate"; }, 10)) << west.StateName();
    input_->Stick(0, 0);
    EXPECT_TRUE(StepUntil([&] { return west.StateName() == "Chase"; }, 120)) << "he turned and saw him";
}

TEST_F(LevelOneGuards, ModesThatHideTheBubblesStillLetTheGuardsHear) {
    struct Case {
        int mode;
        bool shown;
    };
    for (const Case c : {Case{0, true}, Case{9, false}, Case{10, false}, Case{15, false}}) {
        SCOPED_TRACE(c.mode);
        Play(c.mode);
        GridPathMover& east = Guard("Warden East");
        Step(30);
        GameEntity* spot = engine::GameObject::Find("East Round 2")->GetComponent<GameEntity>();
        GameEvents::RaiseNoiseMade(spot, NoiseInfo{5.0f, spot});
        EXPECT_EQ(!engine::Object::FindObjectsOfType<HintBubble>().empty(), c.shown) << "the bubble";
        EXPECT_TRUE(StepUntil([&] { return east.StateName() == "Investigate"; }, 5)) << "heard";
    }
}

TEST_F(LevelOneGuards, WalkingIntoAConeGetsThePlayerSeenChasedCaughtAndTheLevelReloaded) {
    Play();
    GridPathMover& east = Guard("Warden East");
    GridPathMover& west = Guard("Warden West");
    const PlayerController* before = &Player();
    ASSERT_TRUE(WalkIntoTheEastCone()) << "seen";
    // He calls out, through his sound emitter and the audio service (which keeps it among the
    // effects it plays).
    const auto* voice = east.GetComponent<engine::AudioSource>();
    ASSERT_NE(voice->clip(), nullptr);
    EXPECT_EQ(voice->clip()->name(), "guard_hey");
    EXPECT_TRUE(voice->isPlaying());
    const auto& effects = GameManager::AudioManager()->Pool;
    EXPECT_TRUE(std::ranges::any_of(
        effects, [&](const auto& e) { return e.get() == east.GetComponent<SoundEmitter>(); }));
    EXPECT_TRUE(EnemyManager::Instance()->IsRegistered(&east)) << "chasing";
    ASSERT_TRUE(StepUntil([&] { return !GuardLog::Get().hits.empty(); }, 300))
        << "struck; " << east.StateName();
    EXPECT_EQ(GuardLog::Get().hits.front(), engine::Vector2(1, 0)) << "the blow comes from his facing";
    EXPECT_FALSE(PlayerController::IsActive()) << "caught";
    ASSERT_TRUE(StepUntil([&] { return GuardLog::Get().downs > 0; }, 600)) << "knocked down";
    EXPECT_EQ(GuardLog::Get().downs, 1);
    EXPECT_FALSE(west.TreeOwner->isRunning()) << "the other guard stopped";

    Step(5);
    EXPECT_NE(&Player(), before) << "the level was loaded again";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kLevelOne);
    EXPECT_TRUE(EnemyManager::Instance()->Chasers.empty()) << "the registry starts empty";
    EXPECT_EQ(EnemyManager::Instance()->AllGuards.size(), 2u);
    EXPECT_EQ(Guard("Warden East").StateName(), "Patrol");
    EXPECT_EQ(Guard("Warden West").StateName(), "Patrol");
}

TEST_F(LevelOneGuards, InTheDeliveryModesAKnockDownEndsTheLevelWithItsCountInsteadOfAReload) {
    for (int mode : {13, 14, 16}) {
        SCOPED_TRACE(mode);
        GuardLog::Get() = {};
        completed_ = 0;
        Play(mode);
        const PlayerController* player = &Player();
        ASSERT_TRUE(WalkIntoTheEastCone());
        ASSERT_TRUE(StepUntil([&] { return GuardLog::Get().downs > 0; }, 900)) << "knocked down";
        EXPECT_EQ(completed_, 1) << "the level ended";
        Step(30);
        EXPECT_EQ(&Player(), player) << "no reload";
        EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kLevelOne);
        EXPECT_EQ(GameManager::Instance()->CurrentMode->GetTimeMs(), 0) << "no deliveries counted";
        engine::Time::SetTimeScale(1.0f);
    }
}

} // namespace
} // namespace gloamwick::testing

// The whole game played for a long time, headless with scripted input: cycles over the playable levels
// (LevelRoute.h), each from the menus into the level in story mode, a while of play, a knock-down that
// fails the level and reloads it, a restart from the pause panel, the way out to the menus and back,
// then the level finished by the levels' scripted driver (LevelDriver.h: the deliveries, the stains
// and the exit through the game's own input, with the guards on their rounds), the level-end panel's
// way back to the menus and a while in the menus. After the first cycle every asset has loaded once;
// from then on the live objects, the hub's subscriptions, the tweens, the pooled objects and the
// allocated memory must not grow. Under the sanitizers of the test build any report fails the run.
// The suite plays two cycles over a few levels (a conversation, deliveries, a guard on a round);
// tools/soak plays every level for 100,000 frames (GLOAMWICK_SOAK_FRAMES).
#include "tests/integration/GameBoot.h"
#include "tests/support/LevelDriver.h"
#include "tests/support/LevelRoute.h"
#include "tests/support/ScriptedInput.h"

#include "engine/Time.h"
#include "engine/WorldStats.h"
#include "game/core/EventSlotBase.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/PrefabPool.h"
#include "game/core/SceneLoader.h"
#include "game/gameplay/level/SpecialisedPool.h"
#include "game/presentation/CarryTargetMarker.h"
#include "game/presentation/EntryMenuPage.h"
#include "game/presentation/LevelEndPanel.h"
#include "game/presentation/SlidePanel.h"
#include "kits/tween/DOTween.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the bytes the program holds (its allocator interface).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace gloamwick::testing {
namespace {

constexpr int kMenuScene = 33;
// What the allocated memory may differ by between two visits of the menus: the allocator's and the
// log's small change (a few KiB over 100,000 frames), far below what a level leaking its objects
// would leave.
constexpr long long kMemorySlack = 256ll << 10;

struct Counts {
    int objects = 0;
    int handlers = 0;
    int tweens = 0;
    int pooled = 0;
    long long memory = 0;

    static Counts Now() {
        Counts c;
        c.objects = engine::WorldStats::liveObjects();
        c.handlers = EventSlotBase::CountAll();
        c.tweens = tweenkit::DOTween::TotalActiveTweens();
        for (const PrefabPool* pool : engine::Object::FindObjectsOfType<PrefabPool>())
            c.pooled += static_cast<int>(pool->Items.size());
        for (const CarryMarkerPool* pool : engine::Object::FindObjectsOfType<CarryMarkerPool>())
            c.pooled += static_cast<int>(pool->Items.size());
        for (const SpecialisedPool* pool : engine::Object::FindObjectsOfType<SpecialisedPool>())
            c.pooled += static_cast<int>(pool->Items.size());
#if defined(__SANITIZE_ADDRESS__)
        c.memory = static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
        c.memory = static_cast<long long>(mallinfo2().uordblks);
#endif
        return c;
    }
    std::string Text() const {
        return "objects " + std::to_string(objects) + ", hub handlers " + std::to_string(handlers) +
               ", tweens " + std::to_string(tweens) + ", pooled " + std::to_string(pooled) + ", memory " +
               std::to_string(memory / 1024) + " KiB";
    }
};

int FramesWanted() {
    const char* text = std::getenv("GLOAMWICK_SOAK_FRAMES");
    return text != nullptr ? std::atoi(text) : 0;
}

// The suite's short soak: levels 2, 3 and 6 (a conversation, two deliveries, a guard on a round).
// The long soak plays every playable level.
std::vector<int> SoakLevels(const std::vector<int>& playable) {
    if (FramesWanted() > 0) return playable;
    std::vector<int> levels;
    for (int level : {2, 3, 6})
        if (std::ranges::find(playable, level) != playable.end()) levels.push_back(level);
    return levels;
}

class Soak : public GameBoot {
  protected:
    void Frame() {
        Step();
        ++frames_;
        const std::string& error = engine::SceneManager::lastLoadError();
        if (!error.empty()) FAIL() << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    int ActiveHandle() { return engine::SceneManager::GetActiveScene().handle(); }
    bool Until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Frame();
        return done();
    }
    bool InLevel(int level) {
        return engine::SceneManager::GetActiveScene().buildIndex() == level &&
               LevelRoute::Player() != nullptr;
    }
    // Waits for the level to load again (a new scene of the same build index).
    bool Reloaded(int level, int before) {
        return Until([&] { return ActiveHandle() != before && InLevel(level); }, 1200);
    }

    LevelDriver Driver() {
        RunLog::Get() = {};
        return LevelDriver(input_, [this](int frames) { Frames(frames); });
    }
    // A while of play: the driver walks towards the level's exit for `frames` frames.
    void Play(int frames) {
        LevelDriver driver = Driver();
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (root->name() == "Exit") {
                const engine::Vector3 e = root->transform()->position();
                driver.WalkTo({e.x, e.y}, {}, frames);
            }
        input_.Stick(0, 0);
    }

    void EnterLevel(int level, const std::string& where) {
        LevelRoute::StartFromTheMenus(level);
        ASSERT_TRUE(Until([&] { return InLevel(level); }, 1200)) << where << ": the level did not load";
        Frames(5);
        // The player walks at once, wherever he came from.
        const engine::Vector3 from = LevelRoute::Player()->transform()->position();
        Play(30);
        EXPECT_GT((LevelRoute::Player()->transform()->position() - from).magnitude(), 0.2f)
            << where << ": the player does not take the stick";
    }
    void BackInTheMenus(const std::string& where) {
        ASSERT_TRUE(
            Until([] { return engine::SceneManager::GetActiveScene().buildIndex() == kMenuScene; }, 1200))
            << where << ": the menus did not come back";
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << where << ": the menus run on a stopped clock";
        Frames(60);
    }
    PausePanel* Pause() {
        GameEvents::RaisePauseRequested();
        Frames(61);
        return engine::Object::FindObjectOfType<PausePanel>();
    }

    // One cycle through `level`, from the menus back to the menus.
    void Cycle(int level) {
        const std::string where = "level " + std::to_string(level) + ", frame " + std::to_string(frames_);
        EnterLevel(level, where);
        Play(240);

        // A guard's blow: the player goes down and the failed level loads again.
        int before = ActiveHandle();
        GameEvents::RaisePlayerHit(engine::Vector2(1, 0));
        ASSERT_TRUE(Reloaded(level, before)) << where << ": the knocked-down player's level did not reload";
        Frames(5);
        Play(120);

        // The pause panel's restart, then its way out to the menus, and back into the level.
        before = ActiveHandle();
        PausePanel* pause = Pause();
        ASSERT_NE(pause, nullptr) << where;
        pause->Restart();
        ASSERT_TRUE(Reloaded(level, before)) << where << ": the restart did not reload the level";
        Frames(5);
        pause = Pause();
        ASSERT_NE(pause, nullptr) << where;
        pause->LeaveLevel();
        BackInTheMenus(where);
        EnterLevel(level, where);

        // The level finished by the driver, the level-end panel and back to the menus.
        LevelDriver driver = Driver();
        ASSERT_TRUE(driver.Finish()) << where << ": " << driver.Failure();
        ASSERT_TRUE(LevelRoute::Tracker()->IsComplete) << where;
        ASSERT_TRUE(Until(
            [] {
                const auto* end = engine::Object::FindObjectOfType<LevelEndPanel>();
                return end != nullptr && end->Panel->activeSelf();
            },
            300))
            << where << ": the level-end panel did not come";
        Frames(70);
        LevelEndPanel::Leave();
        BackInTheMenus(where);
        Frames(60);
    }

    // The log of one cycle: exceptions fail the run; the capture is emptied so that it holds no memory.
    void CheckLog(const std::string& when) {
        for (const engine::LogLine& line : log.lines())
            EXPECT_NE(line.type, engine::LogType::Exception) << when << ": " << line.text;
        log.Clear();
    }

    ScriptedInput input_;
    long long frames_ = 0;
};

TEST_F(Soak, CyclesOfPlayOverEveryLevelGrowNothingAfterTheFirst) {
    const std::vector<int> levels = SoakLevels(PlayableLevels());
    ASSERT_FALSE(levels.empty()) << "no level has content";
    RunLog::Listen();
    engine::SceneManager::LoadSceneImmediate(0);
    ASSERT_TRUE(StepUntilScene(kMenuScene));
    input_.Attach(1);
    Frames(20);
    const Counts start = Counts::Now();

    const int wanted = FramesWanted();
    Counts first;
    Counts peak;
    int cycles = 0;
    do {
        for (int level : levels) {
            Cycle(level);
            if (HasFatalFailure()) return;
        }
        ++cycles;
        CheckLog("cycle " + std::to_string(cycles));
        const Counts now = Counts::Now();
        if (cycles == 1) {
            first = now;
            peak = now;
            continue;
        }
        EXPECT_LE(now.objects, first.objects) << "cycle " << cycles << ": " << now.Text();
        EXPECT_LE(now.handlers, first.handlers) << "cycle " << cycles << ": " << now.Text();
        EXPECT_LE(now.tweens, first.tweens) << "cycle " << cycles << ": " << now.Text();
        EXPECT_LE(now.pooled, first.pooled) << "cycle " << cycles << ": " << now.Text();
        EXPECT_LE(now.memory, first.memory + kMemorySlack) << "cycle " << cycles << ": " << now.Text();
        if (now.memory > peak.memory) peak = now;
        if (HasFailure()) break;
    } while (cycles < 2 || frames_ < wanted);
    const Counts end = Counts::Now();

    std::string list;
    for (int level : levels)
        list += (list.empty() ? "" : " ") + std::to_string(level);
    std::printf("soak: levels %s; %d cycles, %lld frames\n", list.c_str(), cycles, frames_);
    std::printf("soak: at the start:         %s\n", start.Text().c_str());
    std::printf("soak: after the first cycle: %s\n", first.Text().c_str());
    std::printf("soak: at the end:           %s\n", end.Text().c_str());
    std::printf("soak: highest memory after the first cycle: %lld KiB\n", peak.memory / 1024);
    RecordProperty("frames", std::to_string(frames_));
}

} // namespace
} // namespace gloamwick::testing

// What the levels' content lets a player earn, from the real content with a signed-in platform: in
// the great hall the three guards at the high table hear the player's mop behind its screen together
// (the crowd), and finding him they chase him as a pack, each chase counted for the named guards'
// tally; the ice house can be wiped to its last pixel (spotless); the scullery's crates count as
// deliveries.
#include "tests/integration/LevelRun.h"

#include "game/guards/GuardController.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gloamwick::testing {
namespace {

constexpr int kScullery = 3;
constexpr int kGreatHall = 20;
constexpr int kIceHouse = 21; // extra 1

struct Reports {
    std::vector<std::string> ids;
    static Reports& Get() {
        static Reports reports;
        return reports;
    }
    // Whether an achievement of this name was reported (the identifiers carry the name).
    static bool Has(const std::string& name) {
        return std::ranges::any_of(Get().ids,
                                   [&](const std::string& id) { return id.find(name) != std::string::npos; });
    }
};

class LevelAchievements : public LevelRun {
  protected:
    LevelAchievements() {
        Start();
        engine::Social::SetActive(std::make_unique<OfflinePlatform>(
            true, [](const std::string& id) { Reports::Get().ids.push_back(id); }));
        Reports::Get() = {};
    }
};

TEST_F(LevelAchievements, TheGreatHallsHighTableHearsTheMopBehindItsScreenAndChasesAsAPack) {
    Load(kGreatHall);
    const std::vector<GuardController*> guards = engine::Object::FindObjectsOfType<GuardController>();
    ASSERT_EQ(guards.size(), 3u);
    engine::Vector2 table;
    for (const GuardController* guard : guards) {
        const engine::Vector3 g = guard->transform()->position();
        table += engine::Vector2(g.x, g.y) / 3.0f;
    }
    // Round the hall out of their sight into the nook behind the screen, then the mop, walking to and
    // fro: louder than a step, it reaches all three.
    LevelDriver driver(*input_, [this](int frames) { Step(frames); });
    driver.mindHearing = false; // the nook lies within their hearing: the player goes there to be heard
    const engine::Vector2 behind{table.x, table.y + 3.0f};
    ASSERT_TRUE(driver.WalkTo(behind)) << driver.Failure();
    EXPECT_FALSE(Reports::Has("Crowd")) << "his steps on the way are heard by none of them";
    input_->Trigger(engine::GamepadAxis::RightTrigger, 1.0f);

    const auto all = [] {
        return Reports::Has("Crowd") && Reports::Has("Pack") && Reports::Has("Seen") &&
               Reports::Has("NamedGuards");
    };
    for (int f = 0; f < 1800 && !all(); ++f) {
        input_->Stick((f / 20) % 2 == 0 ? 1.0f : -1.0f, 0.0f);
        Step();
    }
    EXPECT_TRUE(Reports::Has("Crowd")) << "three guards heard one noise";
    EXPECT_TRUE(Reports::Has("Pack")) << "three chased at once";
    EXPECT_TRUE(Reports::Has("NamedGuards"));
    EXPECT_GE(GameManager::LevelManager()->Progress->NamedGuardCount, 3);
}

TEST_F(LevelAchievements, TheIceHouseCanBeWipedToTheLastPixel) {
    Load(kIceHouse);
    // The goal asks for every pixel: the sweep goes on until none is left.
    LevelDriver::Tracker().Threshold = 100.0f;
    LevelDriver driver(*input_, [this](int frames) { Step(frames); });
    ASSERT_TRUE(driver.CleanUntilGoal()) << driver.Failure();
    EXPECT_EQ(LevelDriver::Tracker().CleanPercent(), 100);
    EXPECT_TRUE(Reports::Has("Spotless"));
}

TEST_F(LevelAchievements, EachCrateTheSculleryAsksForCountsAsADelivery) {
    Load(kScullery);
    LevelDriver driver(*input_, [this](int frames) { Step(frames); });
    ASSERT_TRUE(driver.DeliverAll()) << driver.Failure();
    EXPECT_EQ(GameManager::LevelManager()->Progress->DeliveredObjects, 2);
    EXPECT_TRUE(Reports::Has("Deliveries"));
}

} // namespace
} // namespace gloamwick::testing

#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/core/ILevelGoal.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace gloamwick {

class LevelItem;

// What the level asks of the player and how far it is: deliveries, walls to break and the share of
// stain pixels wiped. When everything is done and the clean share reaches the threshold it raises
// GameEvents::GoalReached (on every check that passes; the completion sound plays the first time),
// and at 100 % it reports the spotless achievement once and raises GameEvents::ProgressCompleted.
// One in every level scene; it is the level's goal check (ILevelGoal) that a conversation asks.
class LevelProgressTracker : public engine::MonoBehaviour, public ILevelGoal {
  public:
    // Objects with this tag count as deliveries; objects with the wall tag as walls to break.
    static constexpr const char* kDeliveryTag = "Delivery";
    static constexpr const char* kWallTag = "DestructibleWall";
    static constexpr int kSpotlessAchievement = 4;

    // A share of the stains' pixels as set up (0.5); a whole percent from Start on.
    float Threshold = 0.5f;
    std::int32_t RequiredDeliveries = 0;
    std::int32_t Delivered = 0;
    std::int32_t TotalPixels = 0;
    std::int32_t WipedPixels = 0;
    // Walls still standing of those found at Start; never below 0.
    std::int32_t Pending = 0;
    bool IsComplete = false;
    bool AchievementPending = true;

    // The level's items the goal needs (every item but the extras), taken at Start. An item that
    // has left the level since (a story-only item in another mode, a pickup found in an earlier play)
    // asks nothing of the player: it counts as neither wanted nor collected.
    std::vector<engine::Ref<LevelItem>> Objectives;

    int ObjectiveCount() const;
    int ObjectivesCollected() const;

    void Start() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // 0..100: the wiped share rounded to whole percents, halves to even (199 of 200 reads 100).
    int CleanPercent() const;
    // Tests the goal; raises GameEvents::GoalReached when it holds.
    void CheckCompletion() override;

    void OnObjectDelivered(engine::GameObject* delivered);
    void OnItemCollected(LevelItem* item);
    void OnPixelsWiped(int count);
    void OnWallsDestroyed();

    // Counts the stains, deliveries and walls of the scene and turns the threshold into a percent.
    // Start calls it; a sprite eraser's pixels are added later with AddPixels.
    void CountLevel();
    // More wipeable pixels join the level's total.
    void AddPixels(int count);

  private:
    bool subscribed_ = false;
};

} // namespace gloamwick

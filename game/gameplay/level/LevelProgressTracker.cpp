/*
 * Tallies what a level demands and decides when it is done. Start counts items, deliveries, walls
 * and stain pixels through CountLevel, then subscribes to four game events. Their handlers adjust
 * the tallies and have CheckCompletion test them together, which raises the goal event when items,
 * walls, deliveries and clean share all pass. The count has to come before the first event,
 * because the handlers clamp against the totals it finds.
 */
#include "game/gameplay/level/LevelProgressTracker.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Serialization.h"
#include "engine/content/SceneManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/IAchievementReporter.h"
#include "game/core/ISfxPlayer.h"
#include "game/core/PersistentService.h"
#include "game/core/SceneIndex.h"
#include "game/gameplay/cleaning/SpriteEraser.h"
#include "game/gameplay/cleaning/Stain.h"
#include "game/gameplay/level/LevelItem.h"
#include "game/gameplay/player/CarriableObject.h"
#include "game/platform/PlatformServices.h"

#include <algorithm>
#include <cmath>

namespace gloamwick {

GLOAMWICK_CLASS(LevelProgressTracker, engine::MonoBehaviour, ILevelGoal) {
    GLOAMWICK_METHOD(CheckCompletion);
}

void LevelProgressTracker::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    // The threshold is the one value set up per level; the totals are counted from the scene in
    // CountLevel.
    v.Field("Threshold", Threshold);
}

int LevelProgressTracker::CleanPercent() const {
    // No stains gives 0 rather than a division by zero; CountLevel sets the threshold to 0 in that
    // case, so the goal can still be reached.
    if (TotalPixels < 1) return 0;
    const float share =
        std::clamp(static_cast<float>(WipedPixels) / static_cast<float>(TotalPixels), 0.0f, 1.0f);
    // Two decimals first, then whole percents, each rounding halves to even (the default rounding).
    const double twoDigits = std::nearbyint(static_cast<double>(share) * 100.0) / 100.0;
    // One wiped pixel of eight is a share of 0.125: 12.5 rounds to the even 12, giving 0.12 and
    // then 12 percent.
    return static_cast<int>(std::nearbyintf(static_cast<float>(twoDigits) * 100.0f));
}

namespace {

// Counts the object itself and everything below it, so a tagged wall inside a tagged parent adds
// two.
int CountTagged(const engine::GameObject& object, const char* tag) {
    int count = object.CompareTag(tag) ? 1 : 0;
    for (const auto& child : object.children())
        count += CountTagged(*child, tag);
    return count;
}

} // namespace

int LevelProgressTracker::ObjectiveCount() const {
    return static_cast<int>(std::count_if(Objectives.begin(), Objectives.end(),
                                          [](const engine::Ref<LevelItem>& item) { return bool(item); }));
}

int LevelProgressTracker::ObjectivesCollected() const {
    return static_cast<int>(
        std::count_if(Objectives.begin(), Objectives.end(),
                      [](const engine::Ref<LevelItem>& item) { return item && item->Collected; }));
}

// Rebuilds the totals from what is in the scene now, but leaves Delivered and WipedPixels alone.
// Meant to run once per level, since the threshold is converted in place.
void LevelProgressTracker::CountLevel() {
    Objectives.clear();
    for (LevelItem* item : engine::Object::FindObjectsOfType<LevelItem>())
        if (item->Kind != LevelItem::kExtra) Objectives.emplace_back(item);
    RequiredDeliveries = 0;
    for (CarriableObject* carriable : engine::Object::FindObjectsOfType<CarriableObject>())
        if (carriable->gameObject()->CompareTag(kDeliveryTag)) ++RequiredDeliveries;
    TotalPixels = 0;
    for (Stain* stain : engine::Object::FindObjectsOfType<Stain>())
        TotalPixels += stain->DirtyPixelCount;
    // The sprite stains' pixels are wiped and reported too: they belong in the total, or the share
    // could pass 100 % of what the quads hold. An eraser's own sprite is no dirt.
    for (ErasableStain* sprite : engine::Object::FindObjectsOfType<ErasableStain>())
        if (!SpriteEraser::IsEraserSprite(*sprite)) TotalPixels += sprite->RemainingPixels();
    Pending = 0;
    // Starts from the scene's roots, because CountTagged walks down from each and so meets every
    // child once.
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        Pending += CountTagged(*root, kWallTag);
    // A set-up value of 0.5 becomes 50, comparable with CleanPercent; a second call would turn
    // that into 5000. A level without dirt asks for 0 percent.
    Threshold = TotalPixels != 0 ? std::nearbyintf(Threshold * 100.0f) : 0.0f;
}

void LevelProgressTracker::AddPixels(int count) {
    // Negative counts add nothing, so the total can't shrink here. A larger total lowers the clean
    // share until the new pixels are wiped too.
    TotalPixels += std::max(0, count);
}

void LevelProgressTracker::Start() {
    CountLevel();
    PlatformServices* platform = GameManager::PlatformServices();
    // Without platform services the achievement is taken as still to be earned.
    AchievementPending = platform == nullptr || !platform->IsAchievementDone(kSpotlessAchievement);
    GameEvents::add_ObjectDelivered({this, &LevelProgressTracker::OnObjectDelivered});
    GameEvents::add_ItemCollected({this, &LevelProgressTracker::OnItemCollected});
    GameEvents::add_PixelsWiped({this, &LevelProgressTracker::OnPixelsWiped});
    GameEvents::add_DestroyWallsRequested({this, &LevelProgressTracker::OnWallsDestroyed});
    subscribed_ = true;
    // A level with nothing to do reaches its goal at once.
    if (!SceneIndex::IsInterstitial()) CheckCompletion();
}

void LevelProgressTracker::OnDestroy() {
    // The flag is set only at the end of Start's subscriptions, so an object destroyed before
    // Start has nothing to take back. Removing the handlers keeps later events from reaching a
    // destroyed tracker.
    if (!subscribed_) return;
    GameEvents::remove_ObjectDelivered({this, &LevelProgressTracker::OnObjectDelivered});
    GameEvents::remove_ItemCollected({this, &LevelProgressTracker::OnItemCollected});
    GameEvents::remove_PixelsWiped({this, &LevelProgressTracker::OnPixelsWiped});
    GameEvents::remove_DestroyWallsRequested({this, &LevelProgressTracker::OnWallsDestroyed});
    subscribed_ = false;
}

// Each condition returns early, so the order of the tests doesn't affect the result. Called after
// every relevant change, it can pass many times.
void LevelProgressTracker::CheckCompletion() {
    if (ObjectivesCollected() < ObjectiveCount()) return;
    if (Pending != 0 || Delivered < RequiredDeliveries) return;
    if (Threshold > static_cast<float>(CleanPercent())) return;
    // IsComplete is never cleared here, which keeps the sound to the first pass although the goal
    // event is raised again on later ones.
    if (!IsComplete) {
        if (ISfxPlayer* audio = PersistentService<ISfxPlayer>())
            audio->PlayEmitterOf(gameObject(), false, 0.0f);
    }
    // Set before the event goes out, so listeners that read it, or call back into this check,
    // already find the level complete.
    IsComplete = true;
    GameEvents::RaiseGoalReached();
}

void LevelProgressTracker::OnPixelsWiped(int count) {
    // The sum is made in 64 bits so that a large count can't overflow before the clamp. With 200
    // pixels in total and 190 wiped, a report of 30 stops at 200.
    WipedPixels = static_cast<std::int32_t>(std::clamp(static_cast<std::int64_t>(WipedPixels) + count,
                                                       std::int64_t{0}, std::int64_t{TotalPixels}));
    // Runs before the 100 percent test, so a wipe that meets both conditions raises GoalReached
    // ahead of ProgressCompleted.
    CheckCompletion();
    // This compares the rounded percent, so the last half percent of the pixels need not be wiped.
    if (CleanPercent() != 100) return;
    if (AchievementPending) {
        AchievementPending = false;
        if (IAchievementReporter* achievements = PersistentService<IAchievementReporter>())
            achievements->ReportAchievement(kSpotlessAchievement, 1.0f);
    }
    GameEvents::RaiseProgressCompleted();
}

void LevelProgressTracker::OnObjectDelivered(engine::GameObject* delivered) {
    // Only the objects the level asked for count; anything else dropped into a container does not.
    if (delivered == nullptr || !delivered->CompareTag(kDeliveryTag)) return;
    // Surplus deliveries are not banked: with three required, a fourth leaves the count at 3.
    Delivered = std::clamp(Delivered + 1, 0, RequiredDeliveries);
    CheckCompletion();
}

void LevelProgressTracker::OnItemCollected(LevelItem* item) {
    // Extras are not among the objectives, so collecting one can't change the outcome.
    if (item != nullptr && item->Kind == LevelItem::kExtra) return;
    CheckCompletion();
}

void LevelProgressTracker::OnWallsDestroyed() {
    // A request with no wall left to break breaks nothing: the count stops at 0.
    Pending = std::max(0, Pending - 1);
    CheckCompletion();
}

} // namespace gloamwick

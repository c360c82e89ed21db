#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "game/core/ProgressRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace gloamwick {

// Owns the player's saved progress: loads it with the options at start and announces when both are
// ready, records completed levels (the next level in story mode, the best result per game mode), keeps
// the long-term counts behind the counted achievements and the found items, and saves. A service on
// the persistent object; the only code that loads and saves the progress record.
//
// Counters, unlocks and marks are not saved by themselves: the next Save stores them (at the end of a
// level, when the player leaves a level for the menus, when the options are applied).
class LevelManager : public engine::MonoBehaviour {
  public:
    // The dialogue actors whose dialogues count, tested in this order against the speaker's name; the
    // first that the name contains decides. The first one counts nothing.
    static constexpr std::array<const char*, 5> DialogueActors = {"Wick", "Marrow", "Tamsin", "Odell",
                                                                  "Brannock"};

    // Made by the loading routine; none before.
    std::unique_ptr<ProgressRecord> Progress;
    // The progress record and the current options are loaded.
    bool Ready = false;
    // Goals handed on with the camera-minutes and the delivered-objects counters.
    std::int32_t CameraMinutesGoal = 10;
    std::int32_t DeliveryGoal = 150;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // Loads the progress record and the options; GameEvents::DataLoaded follows (within the call when
    // nothing has to wait). Once loading has begun, a further call does nothing.
    void StartLoading();
    engine::Coroutine LoadRoutine();

    // The end of the current level; the caller raises GameEvents::LevelCompleted right after.
    void CompleteLevel();
    // The current options into the progress record, and the record into the key-value store.
    void Save();
    void SaveHandler() { Save(); }

    // An extra-level unlock item was collected.
    void UnlockLevel(int entry);
    // A collectible item was found.
    void SetFlag(int item);
    // A result was submitted for a game mode (1 to 20).
    void MarkFirstTime(int mode);
    // Minutes spent in the camera-transition view.
    void AddTotal(float minutes);
    // A guard of the named kind registered, while the count is below `goal`.
    void AddCount(int goal);
    // An object went into an open container.
    void AddDelivery();
    // A dialogue started with this speaker.
    void RecordDialogueActor(const std::string& actorName);
    // The folder the progress record's file lies in; the quit action makes sure it exists.
    void EnsureSaveDirectory();
    // GameEvents::ProgressCompleted: the current level has been cleaned completely.
    void MarkLevelCleaned();

  private:
    // The progress entry of the active scene.
    LevelProgress& CurrentEntry();

    bool loading_ = false;
    // The player has been told that the last save did not reach the disk.
    bool toldUnsaved_ = false;
};

} // namespace gloamwick

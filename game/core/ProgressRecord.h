#pragma once
#include "game/core/LevelProgress.h"
#include "game/core/SaveRecord.h"
#include "game/core/SettingsRecord.h"

#include <array>
#include <cstdint>
#include <memory>

namespace gloamwick {

// The player's saved progress, with the options inside: what the key-value store holds under
// SaveRecord::PrefsKey. The level manager owns the one record of the game.
//
// The arrays have their lengths for good: a stored text with fewer entries leaves the rest at their
// new-record values, surplus entries are passed over, so an old or edited save never leaves an array
// that later reads run off. Indices into them are clamped.
class ProgressRecord : public SaveRecord {
  public:
    static constexpr int LevelEntries = 30; // one per gameplay scene: entry = build index - 1
    static constexpr int ItemCount = 11;
    static constexpr int ModeCount = 20; // game modes 1 to 20: index = mode - 1

    // The options; none until the first save (or a read) puts them in, replaced by the current ones on
    // every save. Like every nested record of the stored JSON it is never absent from a text: writing
    // or reading the record fills it in, with the defaults when there was none.
    std::unique_ptr<SettingsRecord> Settings;
    std::array<LevelProgress, LevelEntries> Levels;
    std::array<bool, ItemCount> ItemUnlocked{};
    std::int32_t NightCompletions = 0;
    std::int32_t DayCompletions = 0;
    // Registrations of guards of the one named kind.
    std::int32_t NamedGuardCount = 0;
    // Minutes spent in the camera-transition view.
    float CameraMinutes = 0.0f;
    // Dialogues with the four counted actors.
    std::int32_t ActorDialogues1 = 0;
    std::int32_t ActorDialogues2 = 0;
    std::int32_t ActorDialogues3 = 0;
    std::int32_t ActorDialogues4 = 0;
    std::int32_t DeliveredObjects = 0;
    // The modes for which a result was submitted.
    std::array<bool, ModeCount> ModeFinished{};
    // Badges of the level and item pages.
    bool NewLevelUnlocked = false;
    bool NewItemUnlocked = false;

    // A new player's record: the first level open, six story levels already marked clean, item 0 found.
    ProgressRecord();

    // An entry index clamped into the entries of the gameplay scenes in the build (0 to sceneCount - 6,
    // and never past the record's last entry).
    static int ClampToGameplayEntries(int index);

    // Unlocks the entry (clamped into the gameplay scenes of the build).
    void UnlockLevel(int index);
    bool IsLevelUnlocked(int index) const;
    void SetFlag(int index);
    bool GetFlag(int index) const;

    // Bulk operations; nothing in the game calls them. The ranges are not clamped: one that reaches
    // outside its array throws std::out_of_range.
    void UnlockAllLevels();
    void ClearAllFlags();
    void UnlockAllAndClearFlags();
    void LockAllLevels();
    void ResetLevels();
    void UnlockRange(int first, int end);
    void SetAllFlags();
    void ClearFlagRange(int first, int end);

    // Takes over all data fields of a freshly read progress record (anything else is a std::bad_cast).
    void Apply(SaveRecord* loaded) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    std::unique_ptr<SaveRecord> MakeBlank() const override;
};

} // namespace gloamwick

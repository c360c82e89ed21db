#pragma once
#include "game/core/SaveRecord.h"

#include <cstdint>

namespace gloamwick {

// The player's options. They are never stored on their own: they travel inside the progress record,
// are loaded from its copy and saved by saving it. On every load the device's language replaces the
// stored one.
class SettingsRecord : public SaveRecord {
  public:
    // When the language service cannot say how many languages there are: the game's nine.
    static constexpr int DefaultLanguageCount = 9;

    std::int32_t Language = 1; // English
    float SfxVolume = 1.0f;    // 0 to 1
    float MusicVolume = 1.0f;  // 0 to 1
    // The day/night clock may follow the device's local hour.
    bool UseDeviceClock = true;
    // Read by the guards' chase task.
    bool ChaseOption = false;
    // The values came through Validate.
    bool Validated = false;
    // The item chosen on the item page; the player's look follows it.
    std::int32_t SelectedItem = 0;
    // Copied with the record; nothing sets it.
    std::int32_t SpareValue = 0;

    SettingsRecord();

    // Ready as soon as the level manager holds its progress record.
    bool IsReady() override;
    // Applies the progress record's copy of the options (none: the defaults), loaded or not.
    void Load() override;
    void Apply(SaveRecord* loaded) override;
    // Saves the whole progress record, with the current options inside.
    void Save() override;
    // The language into the languages there are, both volumes into 0 to 1; then Validated.
    void Validate() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // The eight data fields (not the loaded flag).
    void CopyFrom(const SettingsRecord& other);
    // A change the player confirms: anything but the language and the spare value (floats exactly).
    bool Differs(const SettingsRecord& other) const;

  protected:
    std::unique_ptr<SaveRecord> MakeBlank() const override;
};

} // namespace gloamwick

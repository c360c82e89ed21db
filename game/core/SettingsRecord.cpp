/*
 * Moves the options between the progress record and the live settings. Load hands the level
 * manager's stored copy to Apply, which validates it, takes its values, puts the device's language
 * over the stored one and has the Settings service sync its pending record. Save goes the other
 * way by saving the progress record as a whole.
 */
#include "game/core/SettingsRecord.h"

#include "engine/Debug.h"
#include "game/core/ILanguageService.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentService.h"
#include "game/core/ProgressRecord.h"
#include "game/core/Settings.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace gloamwick {

namespace {

// A volume into 0 to 1; one that is not a number at all (an edited save) goes back to full volume.
float ValidVolume(float volume, const char* which) {
    // Caught before the clamp, because each comparison with NaN is false and std::clamp would hand
    // it back unchanged.
    if (std::isnan(volume)) {
        engine::Debug::LogWarning(std::string("SettingsRecord: the stored ") + which +
                                  " is not a number; it is set to 1");
        return 1.0f;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

SettingsRecord::SettingsRecord() {
    FileName = "settings.json";
    EncodeFile = false;
}

std::unique_ptr<SaveRecord> SettingsRecord::MakeBlank() const {
    return std::make_unique<SettingsRecord>();
}

bool SettingsRecord::IsReady() {
    LevelManager* levels = PersistentService<LevelManager>();
    return levels != nullptr && levels->Progress != nullptr && levels->Progress->IsReady();
}

void SettingsRecord::Load() {
    LevelManager& levels = RequiredService<LevelManager>("LevelManager");
    if (levels.Progress == nullptr)
        throw engine::NullReferenceException("SettingsRecord: the level manager holds no progress record");
    Apply(levels.Progress->Settings.get());
}

void SettingsRecord::Apply(SaveRecord* loaded) {
    if (loaded != nullptr) {
        auto& stored = dynamic_cast<SettingsRecord&>(*loaded);
        // Works on the stored object itself, so the progress record's copy is corrected along with
        // the values taken from it.
        stored.Validate();
        CopyFrom(stored);
    }
    // Must follow CopyFrom, or the stored language would win. It runs with nothing loaded too.
    Language = Settings::DetectLanguage(Language);
    SaveRecord::Apply(loaded);
    // SyncPending copies from Settings::Current, so the values have to be final before this call.
    if (Settings* settings = PersistentService<Settings>()) settings->SyncPending();
}

void SettingsRecord::Save() {
    RequiredService<LevelManager>("LevelManager").Save();
}

void SettingsRecord::Validate() {
    SaveRecord::Validate();
    // Nine languages allow 0 to 8. A count of 0 would put the upper bound at -1, below the lower
    // one, which std::clamp forbids; max holds it at 0.
    Language = std::clamp(Language, 0, std::max(Settings::LanguageCount() - 1, 0));
    SfxVolume = ValidVolume(SfxVolume, "effects volume");
    MusicVolume = ValidVolume(MusicVolume, "music volume");
    Validated = true;
}

void SettingsRecord::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("Language", Language);
    visitor.Field("SfxVolume", SfxVolume);
    visitor.Field("MusicVolume", MusicVolume);
    visitor.Field("UseDeviceClock", UseDeviceClock);
    visitor.Field("ChaseOption", ChaseOption);
    visitor.Field("Validated", Validated);
    visitor.Field("SelectedItem", SelectedItem);
    visitor.Field("SpareValue", SpareValue);
}

// A new option needs a line here too, or it would not pass between the current and the pending
// record.
void SettingsRecord::CopyFrom(const SettingsRecord& other) {
    Language = other.Language;
    SfxVolume = other.SfxVolume;
    MusicVolume = other.MusicVolume;
    UseDeviceClock = other.UseDeviceClock;
    ChaseOption = other.ChaseOption;
    Validated = other.Validated;
    SelectedItem = other.SelectedItem;
    SpareValue = other.SpareValue;
}

bool SettingsRecord::Differs(const SettingsRecord& other) const {
    return Validated != other.Validated || UseDeviceClock != other.UseDeviceClock ||
           SfxVolume != other.SfxVolume || MusicVolume != other.MusicVolume ||
           ChaseOption != other.ChaseOption || SelectedItem != other.SelectedItem;
}

} // namespace gloamwick

#include "game/core/Settings.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "game/core/ILanguageService.h"
#include "game/core/IVolumeControl.h"
#include "game/core/PersistentService.h"

namespace gloamwick {

GLOAMWICK_CLASS(Settings, engine::MonoBehaviour) {}

namespace {

// The volumes go to the audio service. Without one (a scene set up without it) the options still load
// and the game goes on: saying so once is enough.
void SetVolumes(float sfx, float music) {
    IVolumeControl* audio = PersistentService<IVolumeControl>();
    if (audio == nullptr) {
        static bool warned = false;
        if (!warned)
            engine::Debug::LogWarning(
                "Settings: no audio service on the persistent object takes the volumes");
        warned = true;
        return;
    }
    audio->SetSfxVolume(sfx);
    audio->SetMusicVolume(music);
}

} // namespace

int Settings::DetectLanguage(int fallback) {
    ILanguageService* languages = PersistentService<ILanguageService>();
    return languages != nullptr ? languages->DeviceLanguage() : fallback;
}

int Settings::LanguageCount() {
    ILanguageService* languages = PersistentService<ILanguageService>();
    return languages != nullptr ? languages->LanguageCount() : SettingsRecord::DefaultLanguageCount;
}

void Settings::Initialize() {
    Current = SettingsRecord();
    Pending = SettingsRecord();
    // Loading takes the device language (once) and hands the record on to Pending.
    Current.Load();
}

void Settings::Apply(const SettingsRecord& record, bool applyLanguage) {
    if (applyLanguage) SetLanguage(record.Language);
    SetVolumes(record.SfxVolume, record.MusicVolume);
}

void Settings::SyncPending() {
    Pending.CopyFrom(Current);
    Apply(Current, true);
    Pending.IsLoaded = true;
}

bool Settings::HasChanges() const {
    return Pending.Differs(Current);
}

void Settings::ApplyPending(bool applyLanguage) {
    Current.CopyFrom(Pending);
    Apply(Current, applyLanguage);
    Current.Save();
}

void Settings::RevertPending() {
    Pending.CopyFrom(Current);
    SetVolumes(Pending.SfxVolume, Pending.MusicVolume);
}

void Settings::SetLanguage(int language) {
    if (ILanguageService* languages = PersistentService<ILanguageService>())
        languages->AnnounceLanguageChange(language);
}

} // namespace gloamwick

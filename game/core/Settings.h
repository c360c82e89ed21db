#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/rendering/Screen.h"
#include "game/core/SettingsRecord.h"

#include <vector>

namespace gloamwick {

// The player's options: the current record, which the game reads and the progress record carries, and
// the pending one, which the options screen and the item page edit until the player confirms or
// cancels. Applying a record sets the two volumes of the audio service and, when asked, announces the
// language. A service on the persistent object.
//
// After Initialize both records stay the same two objects: later changes copy values between them.
class Settings : public engine::MonoBehaviour {
  public:
    SettingsRecord Current;
    SettingsRecord Pending;

    // Called once by the level manager's loading routine, once the progress record is loaded: new
    // records with the device's language, then the current one loads the progress record's copy.
    void Initialize();
    // The running game follows the record: its language (when asked) and its volumes.
    void Apply(const SettingsRecord& record, bool applyLanguage);
    // The pending record takes the current values and the current record is applied with its language.
    void SyncPending();
    // The player has changed something other than the language.
    bool HasChanges() const;
    // Confirms the edit and saves the progress record. The options screen passes true; the item page
    // and leaving a level for the menus pass false.
    void ApplyPending(bool applyLanguage);
    // Abandons the edit and takes back the volume preview; the language stays, nothing is saved.
    void RevertPending();
    // Every localized label refreshes; they read the language from the current record.
    void SetLanguage(int language);

    // The device's language through the language service; `fallback` without one.
    static int DetectLanguage(int fallback);
    // How many languages the language service offers (SettingsRecord::DefaultLanguageCount without it).
    static int LanguageCount();
    // The screen resolutions the device offers; nothing in the game asks yet.
    static std::vector<engine::Resolution> GetResolutions() { return engine::Screen::resolutions(); }
};

} // namespace gloamwick

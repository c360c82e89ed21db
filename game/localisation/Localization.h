#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/content/Sprite.h"
#include "game/core/ILanguageService.h"
#include "game/localisation/DialogueTextKey.h"
#include "game/localisation/Language.h"
#include "game/localisation/SpriteRow.h"
#include "game/localisation/UiTextKey.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Font;
}

namespace gloamwick {

// The game's language service, on the persistent object. It picks the language from the device, answers
// the texts of the two text tables in the current language (always in capitals), answers the sprites
// that exist once per language, and tells the localized labels when to refresh.
//
// The current language is not kept here: it is the language number of the settings' current record,
// read at every lookup. The settings set it from DetectLanguage whenever they load, so the device's
// language wins over the stored choice at each start; the options change it for the session.
class Localization : public engine::MonoBehaviour, public ILanguageService {
  public:
    // Entry i is the user-interface text of the name of language i, as the options show it. Its length
    // is the number of languages the player can choose.
    std::vector<int> LanguageNameIds;
    // The pictures that exist once per language, one row per user-interface key that has them.
    std::vector<SpriteRow> Sprites;
    // The font the labels set the engine's UI texts and mesh texts in; the text kit's labels keep their
    // own.
    std::shared_ptr<engine::Font> Font;

    // The key's user-interface text in the current language, upper-cased in that language. A key
    // without a row answers the empty text (logged once per key), so one bad id in a scene leaves one
    // label blank instead of breaking the screen.
    static std::string GetText(UiTextKey id);
    // The same from the dialogue table.
    static std::string GetDialogueText(DialogueTextKey id);

    // The key's sprite in the current language. No row for the key logs an error and answers none; a
    // row without the language's own sprite logs an error and answers the row's default sprite, so the
    // picture shows in English rather than not at all.
    std::shared_ptr<engine::Sprite> GetSprite(UiTextKey id) const;

    // The language of the device's system language; English for a language the game has no texts in.
    // Logs the device language (and the fallback) at every call.
    static Language DetectLanguage();
    // Tells every localized label to refresh. The language is already in the current settings record;
    // the argument is not needed.
    static void RaiseLanguageChanged(Language language);

    // Where the lookups read the current language number: by default the current record of the settings
    // service on the persistent object. A lookup while there is none, or with the source cleared, fails
    // with NullReferenceException. Returns the source that was set before.
    using LanguageSource = std::function<int()>;
    static LanguageSource SetLanguageSource(LanguageSource source);
    static Language CurrentLanguage();

    // What the settings ask of the language service. The number of languages is the length of
    // LanguageNameIds, or all the game's languages when the content lists no names.
    int DeviceLanguage() override { return static_cast<int>(DetectLanguage()); }
    int LanguageCount() const override;
    void AnnounceLanguageChange(int language) override {
        RaiseLanguageChanged(static_cast<Language>(language));
    }

    void OnEnable() override;
    void OnDisable() override;
    // Every load of the progress record and the settings refreshes the labels.
    void OnDataLoaded();

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

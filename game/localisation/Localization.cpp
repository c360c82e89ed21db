/*
 * Serves texts and sprites in the current language and tells the labels when to refresh. The
 * language is not stored here: CurrentLanguage asks a replaceable source, by default the settings'
 * current record, at every lookup. Once the data is loaded, OnDataLoaded checks that the language
 * can be read and raises the language event. Missing texts come back empty and are logged once per
 * id; missing sprites fall back to the row's default or to null.
 */
#include "game/localisation/Localization.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Serialization.h"
#include "engine/content/Application.h"
#include "engine/content/SystemLanguage.h"
#include "engine/rendering/Font.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Settings.h"
#include "game/core/SettingsRecord.h"
#include "game/localisation/DialogueTextTable.h"
#include "game/localisation/UiTextTable.h"
#include "game/localisation/UpperCaseText.h"

#include <string_view>
#include <unordered_set>
#include <utility>

namespace gloamwick {

GLOAMWICK_CLASS(Localization, engine::MonoBehaviour, ILanguageService) {}

namespace {

// The language of the settings' current record, where the options keep it.
int SettingsLanguage() {
    const Settings* settings = GameManager::Settings();
    if (settings == nullptr)
        throw engine::NullReferenceException("Localization: no Settings on the persistent object");
    return settings->Current.Language;
}

Localization::LanguageSource& Source() {
    // Starts out as the settings reader, so lookups work without a call to SetLanguageSource.
    static Localization::LanguageSource source = SettingsLanguage;
    return source;
}

// The ids without a row that have been reported, per table: a label refreshes on every language change
// and every enable, and one line per id says all there is to say.
struct ReportedIds {
    // Kept apart because the two tables number their ids separately: 12 missing from both must
    // give two log lines.
    std::unordered_set<long long> ui;
    std::unordered_set<long long> dialogue;
};

ReportedIds& Reported() {
    static ReportedIds reported;
    return reported;
}

// The constant exists for its initialiser, which registers the hook. After a Reset phase a missing
// id is logged again.
[[maybe_unused]] const int resetHook = engine::Engine::AddHook(engine::FramePhase::Reset, [] {
    Reported().ui.clear();
    Reported().dialogue.clear();
});

// Shared by both tables; the caller passes the set that belongs to its table, otherwise an id
// reported for one would silence the other.
template <class Table, class Key>
std::string LookUp(const Table& table, Key id, std::unordered_set<long long>& reported) {
    // Read before the row is looked up, so missing settings throw even for an unknown id.
    const Language language = Localization::CurrentLanguage();
    const auto* row = table.FindRow(id);
    if (row == nullptr) {
        const auto number = static_cast<long long>(id);
        // insert reports true just for a number not yet in the set, which limits the log to one
        // line.
        if (reported.insert(number).second)
            engine::Debug::LogError("Localization: " + std::string(table.Name()) + " has no text " +
                                    std::to_string(number) + "; it shows as empty");
        return {};
    }
    // The language is used twice: to choose the column and to upper-case by that language's rules.
    return UpperCaseText((*row)[TextColumnOf(language)], language);
}

} // namespace

std::string Localization::GetText(UiTextKey id) {
    return LookUp(UiTextTable::Instance(), id, Reported().ui);
}

std::string Localization::GetDialogueText(DialogueTextKey id) {
    return LookUp(DialogueTextTable::Instance(), id, Reported().dialogue);
}

// Searches the rows in order, so with duplicate ids the first one wins. Unlike the texts, a
// missing sprite is logged at every call.
std::shared_ptr<engine::Sprite> Localization::GetSprite(UiTextKey id) const {
    const SpriteRow* row = nullptr;
    for (const SpriteRow& candidate : Sprites) {
        if (candidate.Id == id) {
            row = &candidate;
            break;
        }
    }
    if (row == nullptr) {
        engine::Debug::LogError("Localization: no sprite row for " + UiTextTable::Instance().KeyName(id));
        return nullptr;
    }
    const Language language = CurrentLanguage();
    if (const std::shared_ptr<engine::Sprite>& sprite = row->SpriteFor(language)) return sprite;
    // A default sprite still counts as an error in the log, because the row lacks the picture for
    // this language.
    if (row->DefaultSprite) {
        engine::Debug::LogError("Localization: no " + LanguageName(language) + " sprite for " +
                                UiTextTable::Instance().KeyName(id) + "; showing the default sprite");
        return row->DefaultSprite;
    }
    engine::Debug::LogError("Localization: no " + LanguageName(language) +
                            " sprite and no default sprite for " + UiTextTable::Instance().KeyName(id));
    return nullptr;
}

// Translates the engine's language into the game's own enumeration and returns it; storing the
// result is left to the caller.
Language Localization::DetectLanguage() {
    const engine::SystemLanguage device = engine::Application::systemLanguage();
    const std::string deviceName(engine::ToString(device));
    engine::Debug::Log("Localization: the device language is " + deviceName);
    switch (device) {
    case engine::SystemLanguage::English:
        return Language::English;
    case engine::SystemLanguage::French:
        return Language::French;
    case engine::SystemLanguage::German:
        return Language::German;
    case engine::SystemLanguage::Polish:
        return Language::Polish;
    case engine::SystemLanguage::Portuguese:
        return Language::Portuguese;
    case engine::SystemLanguage::Russian:
        return Language::Russian;
    case engine::SystemLanguage::Spanish:
        return Language::Spanish;
    case engine::SystemLanguage::ChineseSimplified:
        return Language::ChineseSimplified;
    case engine::SystemLanguage::ChineseTraditional:
        return Language::ChineseTraditional;
    // Languages without a case, Italian for example, leave the switch and get English.
    default:
        break;
    }
    engine::Debug::Log("Localization: the game has no texts in " + deviceName + "; it speaks English");
    return Language::English;
}

// The argument is unused: the event carries no language, and a lookup made in response reads
// CurrentLanguage.
void Localization::RaiseLanguageChanged(Language /*language*/) {
    GameEvents::RaiseLanguageChanged();
}

// Returns the former source so that the caller can put it back. Installing an empty one makes
// CurrentLanguage throw.
Localization::LanguageSource Localization::SetLanguageSource(LanguageSource source) {
    return std::exchange(Source(), std::move(source));
}

Language Localization::CurrentLanguage() {
    const LanguageSource& source = Source();
    if (!source)
        throw engine::NullReferenceException(
            "Localization: no current settings record to read the language from");
    // The number is not range-checked. A stored 12 becomes a Language without a name, which reads
    // column 0, English, and is logged as "12".
    return static_cast<Language>(source());
}

// An empty list gives the record's default count instead of zero.
int Localization::LanguageCount() const {
    if (LanguageNameIds.empty()) return SettingsRecord::DefaultLanguageCount;
    return static_cast<int>(LanguageNameIds.size());
}

void Localization::OnEnable() {
    GameEvents::add_DataLoaded({this, &Localization::OnDataLoaded});
}

void Localization::OnDisable() {
    // Must name the same object and method as OnEnable, so that the subscription made there is the
    // one removed.
    GameEvents::remove_DataLoaded({this, &Localization::OnDataLoaded});
}

void Localization::OnDataLoaded() {
    // Called for its exception alone: with no settings it throws here, before any label is told to
    // refresh.
    CurrentLanguage(); // the settings must be there: the labels read them as they refresh
    GameEvents::RaiseLanguageChanged();
}

void Localization::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("LanguageNameIds", LanguageNameIds);
    visitor.Field("Sprites", Sprites);
    visitor.Field("Font", Font);
}

} // namespace gloamwick

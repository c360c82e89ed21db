/*
 * Checks how the game finds its language and what it answers in it. The device language, set
 * directly or from a locale code, is mapped to a game language with English as the fallback.
 * Lookups of texts and sprites instead read the language number from the fixture's language source
 * at the moment of the call, so changing that number is enough to change the next answer. The
 * failure paths are covered as well: unknown ids, missing sprites and a missing language source.
 * The last test follows the event that tells labels to refresh.
 */
#include "tests/game/localisation/LocalisationTestWorld.h"

#include "engine/Debug.h"
#include "engine/content/Application.h"
#include "engine/content/SystemLanguage.h"
#include "game/core/GameEvents.h"
#include "game/localisation/DialogueTextTable.h"
#include "game/localisation/UiTextTable.h"
#include "game/localisation/UpperCaseText.h"

#include <string>
#include <string_view>

namespace gloamwick {
namespace {

using engine::SystemLanguage;

class LocalizationTest : public testing::LocalisationTestWorld {};

TEST_F(LocalizationTest, DetectsTheLanguageFromTheDeviceAndFallsBackToEnglish) {
    struct Case {
        SystemLanguage device;
        Language language;
        bool fallback;
    };
    // Both specific forms of Chinese map to a game language of their own, while the general one
    // falls back like Unknown and Italian.
    const Case cases[] = {
        {SystemLanguage::German, Language::German, false},
        {SystemLanguage::English, Language::English, false},
        {SystemLanguage::Spanish, Language::Spanish, false},
        {SystemLanguage::French, Language::French, false},
        {SystemLanguage::Polish, Language::Polish, false},
        {SystemLanguage::Portuguese, Language::Portuguese, false},
        {SystemLanguage::Russian, Language::Russian, false},
        {SystemLanguage::ChineseSimplified, Language::ChineseSimplified, false},
        {SystemLanguage::ChineseTraditional, Language::ChineseTraditional, false},
        {SystemLanguage::Chinese, Language::English, true}, // plain Chinese is no game language
        {SystemLanguage::Unknown, Language::English, true},
        {SystemLanguage::Italian, Language::English, true},
    };
    for (const Case& c : cases) {
        const std::string name(engine::ToString(c.device));
        // Without this a fallback message from an earlier row would still be in the log when the
        // next row is checked.
        log.Clear();
        engine::Application::SetSystemLanguage(c.device);
        EXPECT_EQ(Localization::DetectLanguage(), c.language) << name;
        EXPECT_TRUE(log.Contains("the device language is " + name)) << name;
        // The message must appear exactly when the fallback is used. An English device also ends
        // in English, but as a real match, so nothing may be logged for it.
        EXPECT_EQ(log.Contains("the game has no texts in " + name), c.fallback) << name;
    }
}

// The runner hands --language to Application as a locale code; the game then speaks that language.
TEST_F(LocalizationTest, TheLanguageFlagChoosesTheGameLanguage) {
    struct Case {
        std::string_view code;
        SystemLanguage device;
        Language language;
    };
    // In pt_BR.UTF-8 the region and the encoding make no difference, while in zh_TW the region
    // decides for traditional Chinese. The code ja is understood as Japanese, which the game has
    // no texts for, so the detection answers English.
    const Case cases[] = {
        {"de", SystemLanguage::German, Language::German},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese, Language::Portuguese},
        {"zh_TW", SystemLanguage::ChineseTraditional, Language::ChineseTraditional},
        {"ja", SystemLanguage::Japanese, Language::English},
    };
    for (const Case& c : cases) {
        engine::Application::SetSystemLanguage(engine::SystemLanguageFromCode(c.code));
        EXPECT_EQ(engine::Application::systemLanguage(), c.device) << c.code;
        EXPECT_EQ(Localization::DetectLanguage(), c.language) << c.code;
    }
}

// Each language reads its own column, in capitals of its own alphabet; the id, the key and the key's
// name all reach the same row.
TEST_F(LocalizationTest, AnswersTextsInTheCurrentLanguageInCapitals) {
    struct Case {
        Language language;
        std::string_view text;
    };
    const Case cases[] = {
        {Language::German, "VERSTECKEN"},
        {Language::English, "HIDE"},
        {Language::Spanish, "ESCONDERSE"},
        {Language::French, "SE CACHER"},
        {Language::Polish, "SCHOWAJ SIĘ"},
        {Language::Portuguese, "ESCONDER-SE"},
        {Language::Russian, "СПРЯТАТЬСЯ"},
        {Language::ChineseSimplified, "躲起来"},
        {Language::ChineseTraditional, "躲起來"},
        {static_cast<Language>(9), "HIDE"}, // a stored number outside the languages reads English
        {static_cast<Language>(-1), "HIDE"},
    };
    // The parsed key is dereferenced without a check, so the name has to exist in the table.
    const UiTextKey byName = *UiTextTable::Instance().ParseKey("PromptHide");
    for (const Case& c : cases) {
        SetLanguage(c.language);
        EXPECT_EQ(Localization::GetText(UiTextKey::PromptHide), c.text) << LanguageName(c.language);
        // 176 is the number behind PromptHide, so the cast id has to reach the same row as the
        // named key.
        EXPECT_EQ(Localization::GetText(static_cast<UiTextKey>(176)), c.text);
        EXPECT_EQ(Localization::GetText(byName), c.text);
    }
    // Two more rows whose capitals lie outside the plain Latin letters: the Polish Ź and a whole
    // Cyrillic word.
    SetLanguage(Language::Polish);
    EXPECT_EQ(Localization::GetText(UiTextKey::PromptLeave), "WYJDŹ");
    SetLanguage(Language::Russian);
    EXPECT_EQ(Localization::GetText(UiTextKey::Level), "УРОВЕНЬ");
    // The dialogue table's empty message stays empty in every language.
    const DialogueTextKey none = *DialogueTextTable::Instance().ParseKey("None");
    // The numbers 0 to 8 are the nine languages; 9 is already outside, as the table above shows.
    // The field is set directly because the language source reads it at each lookup.
    for (int number = 0; number <= 8; ++number) {
        language = number;
        EXPECT_EQ(Localization::GetDialogueText(none), "") << number;
    }
    // Neither the language numbers out of range nor the empty dialogue message count as errors.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// A plain test without the fixture: the function gets the language as an argument and needs
// neither the service nor a settings record.
TEST(UpperCaseText, FollowsTheRulesOfTheTextsLanguage) {
    struct Case {
        Language language;
        std::string_view text;
        std::string_view upper;
    };
    // The result can be longer than the input, as ß turns into two letters: six letters in Straße,
    // seven in STRASSE. Characters without a capital form, such as the Chinese ones, digits and
    // punctuation, pass through unchanged, while the a after the 3 is still raised.
    const Case cases[] = {
        {Language::German, "Straße, Grüße", "STRASSE, GRÜSSE"},
        {Language::Polish, "zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
        {Language::Russian, "ёлка и щука", "ЁЛКА И ЩУКА"},
        {Language::Portuguese, "ação e coração", "AÇÃO E CORAÇÃO"},
        {Language::French, "œuvre à l’été", "ŒUVRE À L’ÉTÉ"},
        {Language::ChineseSimplified, "关卡 3a", "关卡 3A"},
        {Language::English, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpperCaseText(c.text, c.language), c.upper) << c.text;
}

// One bad id in a scene blanks one label and says so once, instead of failing every refresh.
TEST_F(LocalizationTest, AnIdWithoutARowAnswersTheEmptyTextAndIsLoggedOnce) {
    EXPECT_EQ(Localization::GetText(static_cast<UiTextKey>(81)), "");
    EXPECT_EQ(Localization::GetText(static_cast<UiTextKey>(81)), "");
    EXPECT_EQ(Localization::GetText(static_cast<UiTextKey>(9999)), "");
    EXPECT_EQ(Localization::GetDialogueText(static_cast<DialogueTextKey>(81)), "");
    // Four lookups make three errors: the second request for 81 stays silent, and the dialogue
    // table reports its own 81 although the other table has already done so.
    EXPECT_EQ(log.Count("UiTextTable has no text 81"), 1);
    EXPECT_EQ(log.Count("UiTextTable has no text 9999"), 1);
    EXPECT_EQ(log.Count("DialogueTextTable has no text 81"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
}

TEST_F(LocalizationTest, ALookupWithoutSettingsIsANullReference) {
    // An empty source stands for the absence of a settings record. This differs from a number out
    // of range, which reads English: without a source the lookup throws. The call hands back the
    // former source, which is kept so it can be put back.
    const Localization::LanguageSource previous = Localization::SetLanguageSource({});
    EXPECT_THROW(Localization::GetText(UiTextKey::PromptHide), engine::NullReferenceException);
    Localization::SetLanguageSource(previous);
}

TEST_F(LocalizationTest, AnswersTheLanguagesSpriteTheDefaultOneOrNone) {
    const auto fallback = MakeSprite();
    const auto german = MakeSprite();
    const auto russian = MakeSprite();
    const auto secondRow = MakeSprite();
    localization->Sprites.resize(3);
    localization->Sprites[0].Id = UiTextKey::PromptHide;
    localization->Sprites[0].DefaultSprite = fallback;
    localization->Sprites[0].GermanSprite = german;
    localization->Sprites[0].RussianSprite = russian;
    // Spanish shows the effect: this second row has a Spanish sprite, yet the first row matches
    // and lacks one, so the answer is the first row's default and an error is logged.
    localization->Sprites[1].Id = UiTextKey::PromptHide; // a later row with the same id is never read
    localization->Sprites[1].DefaultSprite = secondRow;
    localization->Sprites[1].SpanishSprite = secondRow;
    localization->Sprites[2].Id = UiTextKey::PromptLook; // a row with no sprite at all

    struct Case {
        Language language;
        UiTextKey id;
        std::shared_ptr<engine::Sprite> sprite;
        std::string_view logged; // empty: nothing
    };
    // German and Russian have a sprite in the first row. English, both forms of Chinese and the
    // number 9 take the default without a message, whereas Spanish and Polish take the same
    // default and log an error.
    const Case cases[] = {
        {Language::German, UiTextKey::PromptHide, german, ""},
        {Language::Russian, UiTextKey::PromptHide, russian, ""},
        {Language::English, UiTextKey::PromptHide, fallback, ""},
        {Language::ChineseSimplified, UiTextKey::PromptHide, fallback, ""},
        {Language::ChineseTraditional, UiTextKey::PromptHide, fallback, ""},
        {static_cast<Language>(9), UiTextKey::PromptHide, fallback, ""},
        // No sprite of its own: the default one rather than a blank picture.
        {Language::Spanish, UiTextKey::PromptHide, fallback, "no Spanish sprite for PromptHide"},
        {Language::Polish, UiTextKey::PromptHide, fallback, "no Polish sprite for PromptHide"},
        {Language::German, UiTextKey::PromptLook, nullptr,
         "no German sprite and no default sprite for PromptLook"},
        {Language::German, UiTextKey::PromptUse, nullptr, "no sprite row for PromptUse"},
        {Language::German, static_cast<UiTextKey>(81), nullptr, "no sprite row for 81"},
    };
    for (const Case& c : cases) {
        log.Clear();
        SetLanguage(c.language);
        EXPECT_EQ(localization->GetSprite(c.id), c.sprite) << c.logged;
        // A failed lookup logs exactly one error, also when the language's sprite and the default
        // are both missing; a good one logs none.
        EXPECT_EQ(log.Count(engine::LogType::Error), c.logged.empty() ? 0 : 1) << c.logged;
        EXPECT_TRUE(c.logged.empty() || log.Contains(c.logged)) << c.logged;
    }
}

// A global counter, because the event is given a plain function that cannot carry state of its
// own. The test therefore sets it to 0 before subscribing.
int languageChanges = 0;
void CountLanguageChange() {
    ++languageChanges;
}

// Every load of the saved data refreshes the labels while the service is enabled.
TEST_F(LocalizationTest, ADataLoadAndAnAppliedLanguageRefreshTheLabels) {
    languageChanges = 0;
    GameEvents::add_LanguageChanged(&CountLanguageChange);
    // The service answers the data load by raising the language change, which makes the count 1;
    // the direct raise below makes it 2.
    GameEvents::RaiseDataLoaded();
    Localization::RaiseLanguageChanged(Language::French);
    EXPECT_EQ(languageChanges, 2);
    // Once disabled, the service no longer passes a data load on, so the count stays at 2 although
    // the counter is still subscribed.
    localization->SetEnabled(false);
    GameEvents::RaiseDataLoaded();
    EXPECT_EQ(languageChanges, 2);
    // Unsubscribes the same function that was added, so that events raised by later tests do not
    // reach the counter.
    GameEvents::remove_LanguageChanged(&CountLanguageChange);
}

} // namespace
} // namespace gloamwick

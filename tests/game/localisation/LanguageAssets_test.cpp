/*
 * Checks the pictures that depend on the device's language: a single title sprite, a row of images
 * filled from numbered sets, and the level counter with its label, badge and level picture. The
 * device language is set through Application, and a component then picks a path, a set number or a
 * folder prefix from that language's name. The title and the level pictures are loaded from the
 * fixture's content folder, while the image sets are filled by hand. The counter tests add a scene
 * list, a scene loader and a colour palette, choose a target scene and call Refresh directly.
 */
#include "tests/game/localisation/LocalisationTestWorld.h"

#include "engine/Debug.h"
#include "engine/content/Application.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ColorPalette.h"
#include "game/core/SceneLoader.h"
#include "game/localisation/LanguageSpriteLoader.h"
#include "game/localisation/LocalizedCounterText.h"
#include "game/localisation/LocalizedImages.h"

#include <string>
#include <string_view>
#include <vector>

namespace gloamwick {
namespace {

using engine::SystemLanguage;

// The fixture's content folder has to be in place before a component loads a picture, so the
// constructor sets it for the derived counter tests as well.
class LanguageAssetsTest : public testing::LocalisationTestWorld {
  protected:
    LanguageAssetsTest() { UseFixtureContent(); }
};

// Each component knows its own list of device languages; the first choice serves every other one.
TEST_F(LanguageAssetsTest, EachComponentChoosesByTheDeviceLanguagesName) {
    struct Case {
        std::string_view device;
        std::string_view path;
        int set;
        std::string_view prefix;
    };
    // The three lists do not agree. French has set 3 and its own level folder but the English
    // title; Italian has a level folder but falls back to set 1; traditional Chinese has set 8 but
    // English level pictures. A language added to one component is therefore not known to the
    // others.
    const Case cases[] = {
        {"English", "localized/title_en", 1, "levels/en/"},
        {"German", "localized/title_de", 2, "levels/de/"},
        {"ChineseSimplified", "localized/title_zh", 9, "levels/zh/"},
        {"Chinese", "localized/title_zh", 9, "levels/zh/"},
        {"French", "localized/title_en", 3, "levels/fr/"},
        {"Spanish", "localized/title_en", 4, "levels/es/"},
        {"Russian", "localized/title_en", 5, "levels/ru/"},
        {"Portuguese", "localized/title_en", 6, "levels/pt/"},
        {"Polish", "localized/title_en", 7, "levels/pl/"},
        {"ChineseTraditional", "localized/title_en", 8, "levels/en/"},
        {"Italian", "localized/title_en", 1, "levels/it/"},
        {"Japanese", "localized/title_en", 1, "levels/en/"},
        {"german", "localized/title_en", 1, "levels/en/"}, // names match exactly
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageSpriteLoader::PathFor(c.device), c.path) << c.device;
        EXPECT_EQ(LocalizedImages::SetNumberFor(c.device), c.set) << c.device;
        EXPECT_EQ(LocalizedCounterText::PrefixFor(c.device), c.prefix) << c.device;
    }
    // Rows above have already logged fallbacks, so the log is emptied first. Japanese is in none
    // of the three lists, and each of the three calls has to report it in its own words.
    log.Clear();
    LanguageSpriteLoader::PathFor("Japanese");
    LocalizedImages::SetNumberFor("Japanese");
    LocalizedCounterText::PrefixFor("Japanese");
    EXPECT_TRUE(log.Contains("LanguageSpriteLoader: no picture for this device language"));
    EXPECT_TRUE(log.Contains("LocalizedImages: no images for this device language"));
    EXPECT_TRUE(log.Contains("LocalizedCounterText: no level pictures for this device language"));
}

// The pictures follow the device; the language of the options does not change them.
TEST_F(LanguageAssetsTest, TheSpriteLoaderShowsTheDevicesPicture) {
    engine::Application::SetSystemLanguage(SystemLanguage::German);
    // The two settings differ on purpose: had the loader followed the options, French would have
    // led to title_en instead of title_de.
    SetLanguage(Language::French);
    engine::GameObject* target = Make("Title");
    auto* image = target->AddComponent<engine::Image>();
    auto* loader = Make("Loader")->AddComponent<LanguageSpriteLoader>();
    loader->Target = target;
    Step();
    // Checked first because the comparison below would also hold if both the image and the
    // resource were null.
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite(), engine::Resources::Load<engine::Sprite>("localized/title_de"));
    EXPECT_EQ(loader->LoadedSprite, image->sprite());
}

TEST_F(LanguageAssetsTest, ImagesTakeTheSetsSpritesUpToItsLengthAndLeaveTheRest) {
    engine::Application::SetSystemLanguage(SystemLanguage::French);
    auto* images = Make("Row")->AddComponent<LocalizedImages>();
    const auto before = MakeSprite();
    std::vector<engine::Image*> targets;
    // There are 25 images for a set of 20, so indexes 20 to 24 have no entry to take. They start
    // with a known sprite to show whether they were touched.
    for (int i = 0; i < 25; ++i) {
        engine::GameObject* go = Make("Image" + std::to_string(i));
        targets.push_back(go->AddComponent<engine::Image>());
        targets.back()->SetSprite(before);
        images->Targets.emplace_back(go);
    }
    // French is set number 3. Entries 0 to 18 get a sprite below and entry 19 stays null, which
    // separates an empty entry from one beyond the end.
    images->Set3.assign(20, nullptr);
    for (int i = 0; i < 19; ++i)
        images->Set3[static_cast<std::size_t>(i)] = MakeSprite();
    images->Set1[0] = MakeSprite(); // not the device's set
    Step();
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(targets[i]->sprite(), images->Set3[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(targets[19]->sprite(), nullptr); // an empty entry clears its image
    for (int i = 20; i < 25; ++i)
        EXPECT_EQ(targets[i]->sprite(), before) << i;
    // A set shorter than the row of images is accepted without an error.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// Thirty-five scenes: 1 to 30 gameplay scenes, 31 after the last one, 32 the interstitial, 33 the
// return scene.
class CounterTextTest : public LanguageAssetsTest {
  protected:
    CounterTextTest() {
        for (int i = 0; i < 35; ++i)
            engine::SceneManager::AddSceneToBuild("Scene" + std::to_string(i), [] {});
        sceneLoader = services->AddComponent<SceneLoader>();
        palette = services->AddComponent<ColorPalette>();
        engine::GameObject* go = Make("Counter");
        // The object is made inactive before the component is added, so the component is not
        // enabled while its label, picture and badge are still unset. The tests call Refresh
        // themselves.
        go->SetActive(false);
        counter = go->AddComponent<LocalizedCounterText>();
        counter->Label = Make("Label")->AddComponent<engine::Text>();
        counter->Picture = Make("Picture")->AddComponent<engine::Image>();
        counter->Badge = Make("Badge");
        counter->TextId = UiTextKey::Level;
        engine::Application::SetSystemLanguage(SystemLanguage::English);
    }

    // Answers null when no sprite is set, so a missing picture shows up as a failed comparison and
    // not as a null access.
    std::shared_ptr<engine::Texture2D> PictureTexture() const {
        return counter->Picture->sprite() ? counter->Picture->sprite()->texture() : nullptr;
    }

    SceneLoader* sceneLoader = nullptr;
    ColorPalette* palette = nullptr;
    LocalizedCounterText* counter = nullptr;
};

TEST_F(CounterTextTest, ShowsTheTargetLevelWithItsBadgeAndPicture) {
    const std::string level = "LEVEL" + std::string(LocalizedCounterText::Separator);
    struct Case {
        int target;
        std::string label;
        std::string_view picture;
    };
    // The label shows the plain number while the picture's name pads it to two digits: target 5
    // gives "5" and Level05. Target 31 still gets a label and badge although it shares the
    // overview picture; 0, 32 and 33 get neither.
    const Case cases[] = {
        {5, level + "5", "levels/en/Level05"},    {0, "", "levels/en/Overview"},
        {32, "", "levels/en/Overview"},           // the interstitial
        {33, "", "levels/en/Overview"},           // the return scene
        {31, level + "31", "levels/en/Overview"}, // after the last gameplay scene: no picture of its own
    };
    for (const Case& c : cases) {
        sceneLoader->TargetScene = c.target;
        counter->Refresh();
        EXPECT_EQ(counter->Label->text(), c.label) << c.target;
        EXPECT_EQ(counter->Badge->activeSelf(), !c.label.empty()) << c.target;
        EXPECT_EQ(PictureTexture(), engine::Resources::Load<engine::Texture2D>(c.picture)) << c.target;
    }
    // After the loop the counter still shows the last case, target 31, and the palette must hold
    // that same sprite object.
    EXPECT_EQ(palette->CapturedSprite, counter->Picture->sprite()) << "handed to the pause panel";
    const engine::Sprite& sprite = *counter->Picture->sprite();
    // The pivot is given in pixels: 3 of a width of 6 is the horizontal middle.
    EXPECT_EQ(sprite.rect().width, 6.0f);
    EXPECT_EQ(sprite.pivot().x, 3.0f);
    EXPECT_EQ(sprite.pixelsPerUnit(), 100.0f);
}

TEST_F(CounterTextTest, ThePictureFollowsTheDeviceAndAMissingOneIsReported) {
    sceneLoader->TargetScene = 5;
    engine::Application::SetSystemLanguage(SystemLanguage::German);
    // The same counter is refreshed again after the device language changes, so Refresh has to
    // look the language up on each call and not keep an earlier answer.
    counter->Refresh();
    EXPECT_EQ(PictureTexture(), engine::Resources::Load<engine::Texture2D>("levels/de/Level05"));

    engine::Application::SetSystemLanguage(SystemLanguage::Russian); // the fixture has no Russian pictures
    counter->Refresh();
    // The German picture from the refresh before must be cleared, not left standing under a
    // Russian device.
    EXPECT_EQ(counter->Picture->sprite(), nullptr);
    EXPECT_TRUE(log.Contains("no level picture levels/ru/Level05"));
}

} // namespace
} // namespace gloamwick

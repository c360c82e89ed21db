/*
 * Checks how localised labels fill the component beside them: with a text, or with a sprite for a
 * sprite renderer or image. A label fills its target when it becomes enabled and again on each
 * language-changed event while enabled, so the tests build objects inactive, set the key, activate
 * them and then raise events. The fixture shares one localisation service, whose sprites, font and
 * language the tests change between steps. The prefixed and number variants run through the same
 * cycle, and the remaining cases cover a missing text, target, service or scene loader.
 */
#include "tests/game/localisation/LocalisationTestWorld.h"

#include "engine/Debug.h"
#include "engine/content/SceneManager.h"
#include "engine/rendering/Font.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SceneLoader.h"
#include "game/localisation/LocalizedNumberText.h"
#include "game/localisation/LocalizedPrefixedText.h"
#include "game/localisation/LocalizedText.h"
#include "kits/text/TextLabel.h"

#include <string>

namespace gloamwick {
namespace {

// The one sprite entry has only a default and a German picture, so a label with the key PromptHide
// can show either a language's own sprite or the fallback. The members below are initialised
// before the constructor body runs, which is why it can already hand them to the service.
class LocalizedTextTest : public testing::LocalisationTestWorld {
  protected:
    LocalizedTextTest() {
        localization->Sprites.resize(1);
        localization->Sprites[0].Id = UiTextKey::PromptHide;
        localization->Sprites[0].DefaultSprite = fallback;
        localization->Sprites[0].GermanSprite = german;
    }

    // An object with a UI text that the scene had filled, and its label.
    template <class Label = LocalizedText> Label* TextLabel(UiTextKey key, bool active = true) {
        engine::GameObject* go = Make("Label");
        // The object stays inactive until the key is set. An active object would enable the label
        // as soon as it is added, and it would fill itself with whatever key it started with.
        go->SetActive(false);
        go->AddComponent<engine::Text>()->SetText("scene text");
        auto* label = go->AddComponent<Label>();
        label->Key = key;
        go->SetActive(active);
        return label;
    }

    // Works only for labels that sit beside a UI text, as those from TextLabel do, because the
    // component is dereferenced without a check.
    static const std::string& TextOf(const LocalizedText* label) {
        return label->GetComponent<engine::Text>()->text();
    }

    // Two separate sprites, compared by pointer, so a test can tell which of them a label picked.
    std::shared_ptr<engine::Sprite> fallback = MakeSprite();
    std::shared_ptr<engine::Sprite> german = MakeSprite();
};

TEST_F(LocalizedTextTest, ChangingTheLanguageRefreshesEveryEnabledLabelAndALaterOneOnEnable) {
    LocalizedText* hide = TextLabel(UiTextKey::PromptHide);
    LocalizedText* use = TextLabel(UiTextKey::PromptUse);
    LocalizedText* later = TextLabel(UiTextKey::PromptLook, false);
    EXPECT_EQ(TextOf(hide), "HIDE");
    EXPECT_EQ(TextOf(use), "USE");
    EXPECT_EQ(TextOf(later), "scene text");

    // The setting changes before the event is raised. The label enabled further down turns German
    // without an event of its own, so it depends on the stored language and not on the event's
    // argument.
    SetLanguage(Language::German);
    Localization::RaiseLanguageChanged(Language::German);
    EXPECT_EQ(TextOf(hide), "VERSTECKEN");
    EXPECT_EQ(TextOf(use), "BENUTZEN");
    EXPECT_EQ(TextOf(later), "scene text"); // disabled labels do not listen

    // Enabling alone brings the label up to date, which makes up for the event it missed while it
    // was inactive.
    later->gameObject()->SetActive(true);
    EXPECT_EQ(TextOf(later), "ANSEHEN");

    // A disabled label stops listening until it is enabled again.
    use->SetEnabled(false);
    SetLanguage(Language::French);
    Localization::RaiseLanguageChanged(Language::French);
    EXPECT_EQ(TextOf(hide), "SE CACHER");
    // The label was disabled after the German change, so it keeps its German text: disabling
    // neither blanks it nor restores the scene's text.
    EXPECT_EQ(TextOf(use), "BENUTZEN");
}

// The first target there is decides what is filled; the others keep what the scene gave them.
TEST_F(LocalizedTextTest, FillsTheFirstTargetInOrderTextMeshTextSpriteRendererImageKitLabel) {
    // Bit flags, so that one number describes a combination: UiText | Mesh is 17, and that is also
    // what the trace prints on a failure.
    enum Parts { UiText = 1, Renderer = 2, Picture = 4, KitLabel = 8, Mesh = 16 };
    struct Case {
        int parts;
        int kind;
    };
    // Read as a chain, the rows fix the order: the UI text beats mesh, image and kit label; the
    // mesh text beats the sprite renderer; the renderer beats the image; the image beats the kit
    // label. A new kind of target needs a row against each neighbour in that order.
    const Case cases[] = {
        {UiText | KitLabel, LocalizedText::UiTextKind},
        {UiText | Picture, LocalizedText::UiTextKind},
        {UiText | Mesh, LocalizedText::UiTextKind},
        {Mesh | Renderer | KitLabel, LocalizedText::MeshTextKind},
        {Renderer | Picture, LocalizedText::SpriteRendererKind},
        {Picture | KitLabel, LocalizedText::ImageKind},
        {KitLabel, LocalizedText::TextLabelKind},
        {0, LocalizedText::NoTarget},
    };
    const auto sceneSprite = MakeSprite();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts);
        // Each case checks the log for the missing-target line, so lines from earlier cases must
        // not remain.
        log.Clear();
        engine::GameObject* go = Make("Target");
        go->SetActive(false);
        engine::Text* text = (c.parts & UiText) ? go->AddComponent<engine::Text>() : nullptr;
        engine::SpriteRenderer* renderer =
            (c.parts & Renderer) ? go->AddComponent<engine::SpriteRenderer>() : nullptr;
        engine::Image* image = (c.parts & Picture) ? go->AddComponent<engine::Image>() : nullptr;
        textkit::TextLabel* kit = (c.parts & KitLabel) ? go->AddComponent<textkit::TextLabel>() : nullptr;
        // The mesh text is added last although it ranks second, so the row with mesh, renderer and
        // kit label also shows that the order of the components on the object does not matter.
        engine::TextMesh* mesh = (c.parts & Mesh) ? go->AddComponent<engine::TextMesh>() : nullptr;
        // Scene content marks the targets that must stay untouched. The sprite renderer gets none,
        // so its untouched state is a null sprite.
        if (image) image->SetSprite(sceneSprite);
        if (mesh) mesh->SetText("scene text");
        if (kit) kit->SetText("scene text");
        auto* label = go->AddComponent<LocalizedText>();
        label->Key = UiTextKey::PromptHide;
        go->SetActive(true);

        EXPECT_EQ(label->Kind, c.kind);
        if (text) {
            EXPECT_EQ(text->text(), "HIDE");
        }
        if (renderer) {
            EXPECT_EQ(renderer->sprite(), c.kind == LocalizedText::SpriteRendererKind ? fallback : nullptr);
        }
        if (mesh) {
            EXPECT_EQ(mesh->text(), c.kind == LocalizedText::MeshTextKind ? "HIDE" : "scene text");
        }
        if (image) {
            EXPECT_EQ(image->sprite(), c.kind == LocalizedText::ImageKind ? fallback : sceneSprite);
        }
        if (kit) {
            EXPECT_EQ(kit->text(), c.kind == LocalizedText::TextLabelKind ? "HIDE" : "scene text");
        }
        // Compares two booleans: the line must appear when there is no target and must be absent
        // in every other case.
        EXPECT_EQ(log.Contains("LocalizedText: no text, sprite renderer or image to fill on Target"),
                  c.kind == LocalizedText::NoTarget);
    }
}

// The engine's texts are set in the service's font, a mesh text's renderer taking the font's material
// along; the text kit's label is only given its text.
TEST_F(LocalizedTextTest, TheEngineTextsTakeTheServicesFontAndAMeshTextItsMaterial) {
    // Each font gets a material of its own, so a material found on a renderer identifies the font
    // it came from.
    auto fontIn = [](const char* name) {
        return std::make_shared<engine::Font>(
            name, std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent")));
    };
    const auto sceneFont = fontIn("Scene Serif");
    const auto sceneMaterial = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
    // Set before any label is enabled, because the first fill already applies the font.
    localization->Font = fontIn("Gloamwick Sans");

    engine::Text* text = TextLabel(UiTextKey::PromptHide)->GetComponent<engine::Text>();

    // Built by hand, since TextLabel only makes UI texts. The renderer starts with a material that
    // belongs to neither font, so the check below cannot pass by chance.
    engine::GameObject* sign = Make("Sign");
    sign->SetActive(false);
    auto* renderer = sign->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(sceneMaterial);
    auto* mesh = sign->AddComponent<engine::TextMesh>();
    mesh->SetFont(sceneFont);
    sign->AddComponent<LocalizedPrefixedText>()->Key = UiTextKey::PromptUse;
    sign->SetActive(true);

    engine::GameObject* kitObject = Make("Kit");
    kitObject->SetActive(false);
    auto* kit = kitObject->AddComponent<textkit::TextLabel>();
    kitObject->AddComponent<LocalizedText>()->Key = UiTextKey::PromptLook;
    kitObject->SetActive(true);

    EXPECT_EQ(text->text(), "HIDE");
    EXPECT_EQ(text->font(), localization->Font);
    EXPECT_EQ(mesh->text(), std::string(LocalizedPrefixedText::Prefix) + "USE");
    EXPECT_EQ(mesh->font(), localization->Font);
    EXPECT_EQ(renderer->sharedMaterial(), localization->Font->material());
    EXPECT_EQ(kit->text(), "LOOK");

    // A new font reaches the labels with the next language change; the renderer's material follows the
    // mesh text's font, and is still the font's, not a copy.
    localization->Font = fontIn("Gloamwick Sans Bold");
    // The language stays English; the event by itself is enough to make enabled labels fetch the
    // font again.
    Localization::RaiseLanguageChanged(Language::English);
    EXPECT_EQ(text->font(), localization->Font);
    EXPECT_EQ(mesh->font(), localization->Font);
    EXPECT_EQ(renderer->sharedMaterial(), localization->Font->material());

    // Without a font the texts lose theirs; the renderer keeps the material it had.
    const auto lastMaterial = renderer->sharedMaterial();
    localization->Font = nullptr;
    Localization::RaiseLanguageChanged(Language::English);
    EXPECT_EQ(text->font(), nullptr);
    EXPECT_EQ(mesh->font(), nullptr);
    // Still the bold font's material, which had to be remembered before the service's font was
    // cleared.
    EXPECT_EQ(renderer->sharedMaterial(), lastMaterial);
}

// The entry has no picture of its own for English or Polish, so both end at the default sprite,
// and for Polish the log must name the language and the key.
TEST_F(LocalizedTextTest, ASpriteLabelShowsTheLanguagesSpriteOrTheDefaultOne) {
    engine::GameObject* go = Make("Logo");
    go->SetActive(false);
    auto* image = go->AddComponent<engine::Image>();
    go->AddComponent<LocalizedText>()->Key = UiTextKey::PromptHide;
    go->SetActive(true);
    EXPECT_EQ(image->sprite(), fallback);

    SetLanguage(Language::German);
    Localization::RaiseLanguageChanged(Language::German);
    EXPECT_EQ(image->sprite(), german);

    SetLanguage(Language::Polish); // no Polish picture: the default one
    Localization::RaiseLanguageChanged(Language::Polish);
    EXPECT_EQ(image->sprite(), fallback);
    EXPECT_TRUE(log.Contains("no Polish sprite for PromptHide"));
}

// Number 81 has no row in the UI table. The label is filled twice, on enabling and on the event,
// yet the log must hold a single line. The scene's text is replaced by an empty one rather than
// left standing.
TEST_F(LocalizedTextTest, AKeyWithoutATextBlanksItsLabelAndIsReportedOnce) {
    LocalizedText* label = TextLabel(static_cast<UiTextKey>(81));
    Localization::RaiseLanguageChanged(Language::English);
    EXPECT_EQ(TextOf(label), "");
    EXPECT_EQ(log.Count("UiTextTable has no text 81"), 1);
}

TEST_F(LocalizedTextTest, WithoutTheServiceALabelKeepsTheScenesText) {
    // The service has to be gone before the label is enabled, since enabling would otherwise fill
    // it at once.
    engine::Object::DestroyImmediate(services);
    LocalizedText* label = TextLabel(UiTextKey::PromptHide);
    Localization::RaiseLanguageChanged(Language::English);
    EXPECT_EQ(TextOf(label), "scene text");
}

TEST_F(LocalizedTextTest, APrefixedLabelPutsItsPrefixBeforeTheText) {
    auto* label = TextLabel<LocalizedPrefixedText>(UiTextKey::PromptHide);
    EXPECT_EQ(TextOf(label), std::string(LocalizedPrefixedText::Prefix) + "HIDE");
}

// The labels carry the key PromptHide but show the level text, so a number label does not use its
// key for the wording.
TEST_F(LocalizedTextTest, ANumberLabelShowsTheLevelTextAndTheSceneIndexOrItsNumber) {
    // Eight scenes have the indices 0 to 7, which makes 7 the highest that can be loaded.
    for (int i = 0; i < 8; ++i)
        engine::SceneManager::AddSceneToBuild("Scene" + std::to_string(i), [] {});
    services->AddComponent<SceneLoader>();
    engine::SceneManager::LoadSceneImmediate(7);
    const std::string level = "LEVEL" + std::string(LocalizedNumberText::Separator);

    // Created inactive so that the option is in place before the first fill.
    auto* fromScene = TextLabel<LocalizedNumberText>(UiTextKey::PromptHide, false);
    fromScene->UseSceneIndex = true;
    fromScene->gameObject()->SetActive(true);
    EXPECT_EQ(TextOf(fromScene), level + "7");
    // The scene's index is also written back to the label, replacing the number it had.
    EXPECT_EQ(fromScene->Number, 7);

    auto* fixed = TextLabel<LocalizedNumberText>(UiTextKey::PromptHide, false);
    // Not the index of any registered scene, so a label that wrongly read the scene would show 7
    // instead.
    fixed->Number = 12;
    fixed->gameObject()->SetActive(true);
    EXPECT_EQ(TextOf(fixed), level + "12");
}

// Even a label that does not ask for the scene index needs the scene loader; without it nothing is
// written.
TEST_F(LocalizedTextTest, ANumberLabelWithoutTheSceneLoaderKeepsTheScenesText) {
    auto* label = TextLabel<LocalizedNumberText>(UiTextKey::Level);
    EXPECT_EQ(TextOf(label), "scene text");
}

} // namespace
} // namespace gloamwick

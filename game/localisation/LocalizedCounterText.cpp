/*
 * Fills a loading screen from the scene loader's TargetScene. Start runs Refresh, which writes the
 * label, builds a texture name from the device language and the level number, wraps the loaded
 * texture in a sprite and hands that one sprite to both the picture and the colour palette. The
 * badge comes last because it follows the text the label ended up with. The label's words follow
 * the current language while the picture follows the device, so the two can differ.
 */
#include "game/localisation/LocalizedCounterText.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/content/Resources.h"
#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneLoader.h"
#include "game/localisation/DeviceLanguageNames.h"
#include "game/localisation/LevelPictureName.h"
#include "game/localisation/Localization.h"

#include <cstddef>
#include <memory>

namespace gloamwick {

GLOAMWICK_CLASS(LocalizedCounterText, engine::MonoBehaviour) {}

namespace {

// Prefixes count from 1, which leaves 0 free to mark an entry without pictures of its own.
struct Choice {
    int prefix; // 1 to 9
    std::string_view line;
};

// By device language number (DeviceLanguageNames.h); entry 0 is every other name.
constexpr std::array<Choice, 12> kChoices = {{
    {1, "LocalizedCounterText: no level pictures for this device language; showing the English ones"},
    {1, "LocalizedCounterText: English level pictures"},
    {2, "LocalizedCounterText: German level pictures"},
    {3, "LocalizedCounterText: Chinese level pictures"},
    {3, "LocalizedCounterText: Chinese level pictures"},
    {4, "LocalizedCounterText: French level pictures"},
    {5, "LocalizedCounterText: Spanish level pictures"},
    {6, "LocalizedCounterText: Russian level pictures"},
    {7, "LocalizedCounterText: Portuguese level pictures"},
    {8, "LocalizedCounterText: Polish level pictures"},
    {0, {}}, // a name only the image rows know: as every other name
    {9, "LocalizedCounterText: Italian level pictures"},
}};

} // namespace

// The device language number indexes kChoices directly, so the table needs an entry for every
// number DeviceLanguageNumber can answer. Number 11 has prefix 9 and gives Prefixes[8],
// "levels/it/"; number 10 has prefix 0, is sent on to entry 0 and gives "levels/en/".
std::string_view LocalizedCounterText::PrefixFor(std::string_view deviceLanguage) {
    const Choice* choice = &kChoices[static_cast<std::size_t>(DeviceLanguageNumber(deviceLanguage))];
    if (choice->prefix == 0) choice = &kChoices[0];
    engine::Debug::LogError(choice->line);
    return Prefixes[static_cast<std::size_t>(choice->prefix - 1)];
}

// For 3 the result is the level text, a space and "3". The empty result also hides the badge in
// Refresh.
std::string LocalizedCounterText::Format(int number) const {
    if (number == 0 || number == SceneIndex::InterstitialIndex() || number == SceneIndex::EndingIndex())
        return {};
    return Localization::GetText(TextId) + std::string(Separator) + std::to_string(number);
}

void LocalizedCounterText::Start() {
    Refresh();
}

void LocalizedCounterText::Refresh() {
    // Tested before anything is written: without a loader the exception leaves label, picture,
    // palette and badge as they were.
    SceneLoader* loader = GameManager::SceneLoader();
    if (loader == nullptr)
        throw engine::NullReferenceException("LocalizedCounterText on " + name() +
                                             ": no scene loader on the persistent object");
    const int target = loader->TargetScene;
    Label->SetText(Format(target));

    // A build index past the last level has no picture of its own and takes the one for number 0.
    const int pictureNumber = target <= SceneIndex::LastLevel() ? target : 0;
    const std::string resource =
        std::string(PrefixFor(DeviceLanguageName())) + LevelPictureNameOf(pictureNumber);
    // Stays empty when the texture is missing. The picture and the palette are still set, so
    // neither goes on showing an earlier level.
    std::shared_ptr<engine::Sprite> sprite;
    if (std::shared_ptr<engine::Texture2D> texture = engine::Resources::Load<engine::Texture2D>(resource)) {
        // The sprite covers the whole texture, whatever its size, with the pivot in its middle.
        const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()),
                                 static_cast<float>(texture->height()));
        sprite = engine::Sprite::Create(texture, whole, engine::Vector2(0.5f, 0.5f), 100.0f);
    } else {
        engine::Debug::LogError("LocalizedCounterText on " + name() + ": no level picture " + resource);
    }
    Picture->SetSprite(sprite);
    // The pause panel shows the same picture; it lives on with the persistent object.
    if (ColorPalette* palette = GameManager::ColorPalette()) palette->CapturedSprite = sprite;

    // Reads the label back, so it has to come after SetText above.
    Badge->SetActive(!Label->text().empty());
}

void LocalizedCounterText::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("Label", Label);
    visitor.Field("Picture", Picture);
    visitor.Field("Badge", Badge);
    visitor.Field("TextId", TextId);
}

} // namespace gloamwick

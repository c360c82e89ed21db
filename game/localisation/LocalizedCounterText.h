#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/localisation/UiTextKey.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace gloamwick {

// On the loading screens: shows the level the scene loader is taking the player to, as the level text
// and its number, with a badge beside it, and the level's picture in the device's language. The
// picture's language follows the device (DeviceLanguageNames.h), not the options. The first scene, the
// interstitial and the return scene are no levels: the label stays empty and the badge hidden. The
// picture also goes to the colour palette (CapturedSprite), where the pause panel shows it.
class LocalizedCounterText : public engine::MonoBehaviour {
  public:
    // The level pictures are textures named prefix + LevelPictureNameOf(number).
    static constexpr std::array<std::string_view, 9> Prefixes = {
        "levels/en/", "levels/de/", "levels/zh/", "levels/fr/", "levels/es/",
        "levels/ru/", "levels/pt/", "levels/pl/", "levels/it/",
    };
    static constexpr std::string_view Separator = " ";

    engine::Ref<engine::Text> Label;
    engine::Ref<engine::Image> Picture;
    // Active exactly while the label has a text.
    engine::Ref<engine::GameObject> Badge;
    // The text before the level number.
    UiTextKey TextId{};

    void Start() override;
    // Needs the scene loader on the persistent object.
    void Refresh();
    // The label's text for a build index: empty for the scenes that are no levels.
    std::string Format(int number) const;

    // The picture prefix for a device language name; logs the choice.
    static std::string_view PrefixFor(std::string_view deviceLanguage);

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

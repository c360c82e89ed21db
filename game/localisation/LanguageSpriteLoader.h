#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/content/Sprite.h"

#include <array>
#include <memory>
#include <string_view>

namespace engine {
class GameObject;
}

namespace gloamwick {

// Shows one picture that exists in an English, a German and a Chinese version, loaded from the
// content's resources by the device language when the component starts (DeviceLanguageNames.h). The
// language chosen in the options does not change it.
class LanguageSpriteLoader : public engine::MonoBehaviour {
  public:
    static constexpr std::array<std::string_view, 3> Paths = {
        "localized/title_en",
        "localized/title_de",
        "localized/title_zh",
    };

    // The object whose UI Image shows the picture.
    engine::Ref<engine::GameObject> Target;
    std::shared_ptr<engine::Sprite> LoadedSprite;

    void Start() override;

    // The resource path for a device language name; logs the choice.
    static std::string_view PathFor(std::string_view deviceLanguage);

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

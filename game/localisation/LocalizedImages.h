#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/content/Sprite.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace gloamwick {

// Fills a row of UI images from one of nine sprite sets, chosen by the device language when the
// component starts (DeviceLanguageNames.h): sprite i of the set goes to the image of target i. The
// language chosen in the options does not change them.
class LocalizedImages : public engine::MonoBehaviour {
  public:
    using SpriteSet = std::vector<std::shared_ptr<engine::Sprite>>;
    static constexpr int SetCount = 9;
    // A new set's size: one entry per picture of the longest row in the menus.
    static constexpr int DefaultSetSize = 31;

    std::vector<engine::Ref<engine::GameObject>> Targets;
    SpriteSet Set1 = SpriteSet(DefaultSetSize);
    SpriteSet Set2 = SpriteSet(DefaultSetSize);
    SpriteSet Set3 = SpriteSet(DefaultSetSize);
    SpriteSet Set4 = SpriteSet(DefaultSetSize);
    SpriteSet Set5 = SpriteSet(DefaultSetSize);
    SpriteSet Set6 = SpriteSet(DefaultSetSize);
    SpriteSet Set7 = SpriteSet(DefaultSetSize);
    SpriteSet Set8 = SpriteSet(DefaultSetSize);
    SpriteSet Set9 = SpriteSet(DefaultSetSize);

    // Targets beyond the set's length keep their pictures; an empty entry clears its image.
    void Start() override;

    // The set number (1 to 9) for a device language name; logs the choice.
    static int SetNumberFor(std::string_view deviceLanguage);
    const SpriteSet& Set(int number) const;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

#pragma once
#include "engine/content/Sprite.h"
#include "game/localisation/Language.h"
#include "game/localisation/UiTextKey.h"

#include <memory>

namespace engine {
class FieldVisitor;
}

namespace gloamwick {

// The sprites of one user-interface key that has a picture per language (a logo with lettering, a
// button with a word on it). English and both Chinese languages use the default sprite.
struct SpriteRow {
    UiTextKey Id{};
    std::shared_ptr<engine::Sprite> DefaultSprite;
    std::shared_ptr<engine::Sprite> GermanSprite;
    std::shared_ptr<engine::Sprite> SpanishSprite;
    std::shared_ptr<engine::Sprite> PolishSprite;
    std::shared_ptr<engine::Sprite> FrenchSprite;
    std::shared_ptr<engine::Sprite> PortugueseSprite;
    std::shared_ptr<engine::Sprite> RussianSprite;

    // The language's own sprite (the default one for the languages without one and for a number
    // outside the languages); null where the content left it empty.
    const std::shared_ptr<engine::Sprite>& SpriteFor(Language language) const;

    void VisitFields(engine::FieldVisitor& visitor);
};

} // namespace gloamwick

/*
 * Maps a language to the matching sprite field of a row, with DefaultSprite for the languages that
 * have no field.
 */
#include "game/localisation/SpriteRow.h"

#include "engine/Serialization.h"

namespace gloamwick {

// Answers the field as it is, even when it is empty; falling back to the default sprite is then up
// to the caller. The reference is valid only as long as the row.
const std::shared_ptr<engine::Sprite>& SpriteRow::SpriteFor(Language language) const {
    switch (language) {
    case Language::German:
        return GermanSprite;
    case Language::Spanish:
        return SpanishSprite;
    case Language::French:
        return FrenchSprite;
    case Language::Polish:
        return PolishSprite;
    case Language::Portuguese:
        return PortugueseSprite;
    case Language::Russian:
        return RussianSprite;
    // English and both Chinese languages share the default sprite. A number outside the
    // enumeration matches no case and ends there too.
    case Language::English:
    case Language::ChineseSimplified:
    case Language::ChineseTraditional:
        break;
    }
    return DefaultSprite;
}

void SpriteRow::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("Id", Id);
    visitor.Field("DefaultSprite", DefaultSprite);
    visitor.Field("GermanSprite", GermanSprite);
    visitor.Field("SpanishSprite", SpanishSprite);
    visitor.Field("PolishSprite", PolishSprite);
    visitor.Field("FrenchSprite", FrenchSprite);
    visitor.Field("PortugueseSprite", PortugueseSprite);
    visitor.Field("RussianSprite", RussianSprite);
}

} // namespace gloamwick

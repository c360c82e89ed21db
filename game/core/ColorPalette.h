#pragma once
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Serialization.h"
#include "engine/content/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/rendering/Shader.h"

#include <array>
#include <memory>
#include <vector>

namespace gloamwick {

// The prompt and highlight colours of one interactable kind.
struct ColorPair {
    engine::Color First;  // the prompt's colour
    engine::Color Second; // the highlight's colour
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("First", First);
        v.Field("Second", Second);
    }
};

// The shared look of the game, one component on the persistent object: the colours of each
// interactable kind, the guards' cone colours, the prompt prefab and icons, the stain dirt
// threshold, the sprite mask's shaders, a picture captured for the menus and three show-once flags.
// Everything but CapturedSprite and ShownOnce is set in the content. The class is complete in this
// header; the core holds it so that every part of the game may read it.
class ColorPalette : public engine::MonoBehaviour {
  public:
    static constexpr int kKindCount = 9;

    engine::Ref<engine::GameObject> PromptPrefab;
    engine::Color ConeColour = engine::Color(0, 0, 1, 1);
    engine::Color AlertConeColour = engine::Color(1, 0, 0, 1);
    float ConeBlinkDuration = 0.5f;
    // A dropped carriable object's floor picture when its holder faces up or down, and otherwise.
    std::shared_ptr<engine::Sprite> CarriedSpriteVertical;
    std::shared_ptr<engine::Sprite> CarriedSpriteSide;
    engine::Vector3 CarriedSpriteScale;
    // What the tweened movers' circle cast hits.
    engine::LayerMask CastMask;
    ColorPair Kind3Colors{Blue(), Blue()};
    ColorPair Kind5Colors{Blue(), Blue()};
    ColorPair Kind1Colors{Red(), Red()};
    ColorPair Kind0Colors{Red(), Red()};
    ColorPair Kind4Colors{Red(), Red()};
    ColorPair Kind2Colors{Red(), Red()};
    ColorPair Kind6Colors{Red(), Red()};
    ColorPair Kind7Colors{Red(), Red()};
    ColorPair OverrideColors{Grey(), Grey()};
    ColorPair Kind8Colors{Black(), Black()};
    // Indexed by prompt kind.
    std::vector<std::shared_ptr<engine::Sprite>> PromptIcons;
    float DropSetting = 0.0f;
    // A stain pixel whose alpha is at least this counts as dirty.
    float DirtyAlphaThreshold = 0.0f;
    std::shared_ptr<engine::Shader> MaskShaderA;
    std::shared_ptr<engine::Shader> MaskShaderB;
    // The level picture made at run time for the menus; it lives with the persistent object.
    std::shared_ptr<engine::Sprite> CapturedSprite;
    // The banner of the level-end panel.
    std::shared_ptr<engine::Sprite> LevelEndSprite;
    // One flag per animated collectible marker: its trigger fires only while the flag is clear.
    // Kept for the run of the game, never saved.
    std::array<bool, 3> ShownOnce{};

    // The colour pair of an interactable kind (0..8), or the override pair whatever the kind;
    // `second` picks the highlight colour. Any other kind gives transparent black.
    engine::Color GetColor(int kind, bool second, bool useOverride) const {
        if (useOverride) return SelectColor(second, OverrideColors.First, OverrideColors.Second);
        const ColorPair* pair = PairOf(kind);
        if (pair == nullptr) return engine::Color(0, 0, 0, 0);
        return SelectColor(second, pair->First, pair->Second);
    }
    static engine::Color SelectColor(bool second, engine::Color first, engine::Color secondColour) {
        return second ? secondColour : first;
    }

    void VisitFields(engine::FieldVisitor& v) override {
        engine::MonoBehaviour::VisitFields(v);
        v.Field("PromptPrefab", PromptPrefab);
        v.Field("ConeColour", ConeColour);
        v.Field("AlertConeColour", AlertConeColour);
        v.Field("ConeBlinkDuration", ConeBlinkDuration);
        v.Field("CarriedSpriteVertical", CarriedSpriteVertical);
        v.Field("CarriedSpriteSide", CarriedSpriteSide);
        v.Field("CarriedSpriteScale", CarriedSpriteScale);
        v.Field("CastMask", CastMask);
        v.Field("Kind3Colors", Kind3Colors);
        v.Field("Kind5Colors", Kind5Colors);
        v.Field("Kind1Colors", Kind1Colors);
        v.Field("Kind0Colors", Kind0Colors);
        v.Field("Kind4Colors", Kind4Colors);
        v.Field("Kind2Colors", Kind2Colors);
        v.Field("Kind6Colors", Kind6Colors);
        v.Field("Kind7Colors", Kind7Colors);
        v.Field("OverrideColors", OverrideColors);
        v.Field("Kind8Colors", Kind8Colors);
        v.Field("PromptIcons", PromptIcons);
        v.Field("DropSetting", DropSetting);
        v.Field("DirtyAlphaThreshold", DirtyAlphaThreshold);
        v.Field("MaskShaderA", MaskShaderA);
        v.Field("MaskShaderB", MaskShaderB);
        v.Field("CapturedSprite", CapturedSprite);
        v.Field("LevelEndSprite", LevelEndSprite);
        v.Field("ShownOnce", ShownOnce);
    }

  private:
    static constexpr engine::Color Blue() { return {0, 0, 1, 1}; }
    static constexpr engine::Color Red() { return {1, 0, 0, 1}; }
    static constexpr engine::Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr engine::Color Black() { return {0, 0, 0, 1}; }

    const ColorPair* PairOf(int kind) const {
        switch (kind) {
        case 0:
            return &Kind0Colors;
        case 1:
            return &Kind1Colors;
        case 2:
            return &Kind2Colors;
        case 3:
            return &Kind3Colors;
        case 4:
            return &Kind4Colors;
        case 5:
            return &Kind5Colors;
        case 6:
            return &Kind6Colors;
        case 7:
            return &Kind7Colors;
        case 8:
            return &Kind8Colors;
        default:
            return nullptr;
        }
    }
};

} // namespace gloamwick

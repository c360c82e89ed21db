#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/localisation/UiTextKey.h"

#include <string>

namespace engine {
class Image;
class SpriteRenderer;
class Text;
class TextMesh;
} // namespace engine

namespace textkit {
class TextLabel;
}

namespace gloamwick {

class Localization;

// Sits beside a text label or an image and fills it from the localisation service by one user-interface
// key: a text gets the key's text in the current language, an image the key's sprite for that language.
// The engine's texts (UI text, mesh text) are also set in the service's font; the text kit's labels keep
// their own.
// It looks its target up on its own object at every enable and every Setup, fills it then, and again on
// every GameEvents::LanguageChanged while it is enabled.
class LocalizedText : public engine::MonoBehaviour {
  public:
    // Which target is filled. The numbers are those the scenes store.
    enum TargetKind : int {
        NoTarget = 0,
        UiTextKind = 1,
        MeshTextKind = 2,
        SpriteRendererKind = 3,
        ImageKind = 4,
        TextLabelKind = 5,
    };

    engine::Ref<engine::Text> UiTextTarget;
    engine::Ref<engine::TextMesh> MeshTextTarget;
    engine::Ref<engine::SpriteRenderer> SpriteTarget;
    engine::Ref<engine::Image> ImageTarget;
    int Kind = NoTarget;
    engine::Ref<textkit::TextLabel> LabelTarget;
    // Other components may change it and then call Setup (the results screen does).
    UiTextKey Key{};

    void OnEnable() override;
    void OnDisable() override;
    void OnLanguageChanged();

    // After a change of Key: find the target again and fill it.
    void Setup();
    // Finds the targets on the object; the first of UI text, mesh text, sprite renderer, UI image and kit
    // label that is there decides Kind. None logs an error.
    void FindTargets();
    // Fills the target; without the localisation service the target keeps what the scene gave it.
    virtual void Refresh();

    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    bool ShowsText() const;
    // The text kinds show `text`, the engine's texts in the service's font; a mesh text's renderer takes
    // the font's material with it. The other kinds do nothing.
    void ShowText(const Localization& service, const std::string& text);
    // The sprite kinds show the key's sprite (none clears the picture); the others do nothing.
    void ShowSprite(const Localization& service, UiTextKey key);
};

} // namespace gloamwick

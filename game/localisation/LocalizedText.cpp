/*
 * Binds one label or image to one key. FindTargets settles Kind, and everything after it goes by
 * Kind: Refresh picks text or sprite, then ShowText or ShowSprite writes to the matching target.
 * Refresh is virtual, so the derived labels change what is shown while the lookup, the event
 * subscription and the writing stay here.
 */
#include "game/localisation/LocalizedText.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/rendering/Font.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/localisation/Localization.h"
#include "kits/text/TextLabel.h"

namespace gloamwick {

GLOAMWICK_CLASS(LocalizedText, engine::MonoBehaviour) {}

// The targets must be found before Refresh, which does nothing useful without Kind. Filling here
// also catches up with a language change that came while the component was disabled and not
// subscribed.
void LocalizedText::OnEnable() {
    FindTargets();
    Refresh();
    GameEvents::add_LanguageChanged({this, &LocalizedText::OnLanguageChanged});
}

// Names the same object and method as OnEnable added, so that a disabled label is no longer
// called.
void LocalizedText::OnDisable() {
    GameEvents::remove_LanguageChanged({this, &LocalizedText::OnLanguageChanged});
}

void LocalizedText::OnLanguageChanged() {
    Refresh();
}

void LocalizedText::Setup() {
    FindTargets();
    Refresh();
}

// All five lookups run each time and replace the references and Kind the scene stored. The order
// of the tests below is the priority: an object with both a UI text and a UI image gets
// UiTextKind, and its image is left alone.
void LocalizedText::FindTargets() {
    UiTextTarget = GetComponent<engine::Text>();
    MeshTextTarget = GetComponent<engine::TextMesh>();
    SpriteTarget = GetComponent<engine::SpriteRenderer>();
    ImageTarget = GetComponent<engine::Image>();
    LabelTarget = GetComponent<textkit::TextLabel>();
    if (UiTextTarget)
        Kind = UiTextKind;
    else if (MeshTextTarget)
        Kind = MeshTextKind;
    else if (SpriteTarget)
        Kind = SpriteRendererKind;
    else if (ImageTarget)
        Kind = ImageKind;
    else if (LabelTarget)
        Kind = TextLabelKind;
    else {
        // With this kind Refresh still runs, but ShowsText is false and ShowSprite matches neither
        // of its kinds, so nothing is written.
        Kind = NoTarget;
        engine::Debug::LogError("LocalizedText: no text, sprite renderer or image to fill on " +
                                gameObject()->name() + " (GameObject)");
    }
}

void LocalizedText::Refresh() {
    const Localization* service = GameManager::Localization();
    if (service == nullptr) return;
    if (ShowsText())
        ShowText(*service, Localization::GetText(Key));
    else
        ShowSprite(*service, Key);
}

bool LocalizedText::ShowsText() const {
    return Kind == UiTextKind || Kind == MeshTextKind || Kind == TextLabelKind;
}

void LocalizedText::ShowText(const Localization& service, const std::string& text) {
    if (Kind == UiTextKind) {
        UiTextTarget->SetText(text);
        UiTextTarget->SetFont(service.Font);
    } else if (Kind == MeshTextKind) {
        MeshTextTarget->SetText(text);
        MeshTextTarget->SetFont(service.Font);
        // The font's material is shared by every text in that font: the renderer gets it as shared, so
        // a later change to one renderer's own material copies it first. Without a font or a renderer
        // there is no material to hand over and the renderer keeps the one it has.
        auto* renderer = GetComponent<engine::Renderer>();
        // The font is read back from the mesh text, so SetFont has to come first for the renderer
        // to get the new font's material.
        if (renderer != nullptr && MeshTextTarget->font())
            renderer->SetSharedMaterial(MeshTextTarget->font()->material());
    } else if (Kind == TextLabelKind) {
        LabelTarget->SetText(text);
    }
}

// GetSprite is called inside the branches, not ahead of them: it logs an error for a key without a
// row, and a label with no target should not cause that.
void LocalizedText::ShowSprite(const Localization& service, UiTextKey key) {
    if (Kind == SpriteRendererKind)
        SpriteTarget->SetSprite(service.GetSprite(key));
    else if (Kind == ImageKind)
        ImageTarget->SetSprite(service.GetSprite(key));
}

// The references and Kind are visited as well, but FindTargets overwrites them at the next enable
// or Setup; Key is what lasts.
void LocalizedText::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("UiTextTarget", UiTextTarget);
    visitor.Field("MeshTextTarget", MeshTextTarget);
    visitor.Field("SpriteTarget", SpriteTarget);
    visitor.Field("ImageTarget", ImageTarget);
    visitor.Field("Kind", Kind);
    visitor.Field("LabelTarget", LabelTarget);
    visitor.Field("Key", Key);
}

} // namespace gloamwick

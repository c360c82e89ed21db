/*
 * Replaces only what a localized label shows: the level text with a number, or the level text's
 * sprite. The base class finds the target and calls this Refresh at enable, at Setup and at each
 * language change.
 */
#include "game/localisation/LocalizedNumberText.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneLoader.h"
#include "game/localisation/Localization.h"

#include <string>

namespace gloamwick {

GLOAMWICK_CLASS(LocalizedNumberText, LocalizedText) {}

void LocalizedNumberText::Refresh() {
    if (GameManager::SceneLoader() == nullptr) return;
    const Localization* service = GameManager::Localization();
    if (service == nullptr) return;
    // Comes after both service checks, so Number keeps its value when either is absent, and before
    // the text is built from it.
    if (UseSceneIndex) Number = SceneIndex::Current();
    if (ShowsText())
        ShowText(*service,
                 Localization::GetText(UiTextKey::Level) + std::string(Separator) + std::to_string(Number));
    else
        ShowSprite(*service, UiTextKey::Level);
}

void LocalizedNumberText::VisitFields(engine::FieldVisitor& visitor) {
    LocalizedText::VisitFields(visitor);
    visitor.Field("UseSceneIndex", UseSceneIndex);
    visitor.Field("Number", Number);
}

} // namespace gloamwick

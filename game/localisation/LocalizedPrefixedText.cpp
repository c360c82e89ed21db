/*
 * Puts the fixed prefix before the key's text and leaves finding the target and calling Refresh to
 * the base class.
 */
#include "game/localisation/LocalizedPrefixedText.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "game/core/GameManager.h"
#include "game/localisation/Localization.h"

#include <string>

namespace gloamwick {

GLOAMWICK_CLASS(LocalizedPrefixedText, LocalizedText) {}

void LocalizedPrefixedText::Refresh() {
    const Localization* service = GameManager::Localization();
    if (service == nullptr) return;
    // A picture has no place for the prefix, so only the text branch adds it.
    if (ShowsText())
        ShowText(*service, std::string(Prefix) + Localization::GetText(Key));
    else
        ShowSprite(*service, Key);
}

} // namespace gloamwick

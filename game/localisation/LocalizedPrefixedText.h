#pragma once
#include "game/localisation/LocalizedText.h"

#include <string_view>

namespace gloamwick {

// A localized label whose text follows a fixed prefix; the prefix is shown as it is, not upper-cased.
// Sprite targets show the key's sprite as any label does.
class LocalizedPrefixedText : public LocalizedText {
  public:
    static constexpr std::string_view Prefix = "- ";

    void Refresh() override;
};

} // namespace gloamwick

#pragma once
#include "game/localisation/UiTextKey.h"

#include <functional>

namespace gloamwick {

// What the platform services need of the game's pending notices: a modal notice showing a text of the
// user-interface table, and a call when the player confirms it. The pending-notices service on the
// persistent object provides it.
class INoticePresenter {
  public:
    virtual ~INoticePresenter() = default;
    virtual void ShowNotice(UiTextKey text, std::function<void()> onConfirmed) = 0;
};

} // namespace gloamwick

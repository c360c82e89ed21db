#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIButton.h"

namespace gloamwick::farrowgate::native {

void UIButton::sendTouchUpInside() {
    if (isHidden() || !isUserInteractionEnabled() || !action_) return;
    // The action may take the button away with its view; keep it alive for the call.
    const std::shared_ptr<UIView> keep = weak_from_this().lock();
    const Action action = action_;
    action(*this);
}

} // namespace gloamwick::farrowgate::native

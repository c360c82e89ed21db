/*
 * Runs the action for a tap while the view still exists, is shown and takes touches.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UITapGestureRecognizer.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIView.h"

namespace gloamwick::farrowgate::native {

void UITapGestureRecognizer::recognize() {
    const std::shared_ptr<UIView> target = view_.lock();
    if (!target || target->isHidden() || !target->isUserInteractionEnabled()) return;
    if (!action_) return;
    // The copy keeps the closure alive if the call destroys the recognizer.
    const Action action = action_;
    action(*this);
}

} // namespace gloamwick::farrowgate::native

#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/EdgeInsets.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIImage.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIView.h"

#include <functional>
#include <memory>

namespace gloamwick::farrowgate::native {

// A button with an image for its normal state and one action for a touch that ends inside it.
class UIButton : public UIView {
  public:
    using Action = std::function<void(UIButton& sender)>;

    explicit UIButton(Rect frame = {}) : UIView(frame) {}

    std::shared_ptr<const UIImage> normalImage() const { return normalImage_; }
    void setNormalImage(std::shared_ptr<const UIImage> image) { normalImage_ = std::move(image); }
    EdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(EdgeInsets insets) { imageEdgeInsets_ = insets; }

    void setTouchUpInsideAction(Action action) { action_ = std::move(action); }
    // A touch ended inside the button (the engine's UI input calls this; so do tests).
    void sendTouchUpInside();

  private:
    std::shared_ptr<const UIImage> normalImage_;
    EdgeInsets imageEdgeInsets_;
    Action action_;
};

} // namespace gloamwick::farrowgate::native

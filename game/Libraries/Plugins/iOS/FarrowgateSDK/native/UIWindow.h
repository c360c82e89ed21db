#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIView.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIViewController.h"

#include <memory>

namespace gloamwick::farrowgate::native {

// The top of the view hierarchy; its root controller's view is what the game shows.
class UIWindow : public UIView {
  public:
    explicit UIWindow(Rect frame = {}) : UIView(frame) {}

    std::shared_ptr<UIViewController> rootViewController() const { return root_; }
    void setRootViewController(std::shared_ptr<UIViewController> controller) {
        root_ = std::move(controller);
    }

  private:
    std::shared_ptr<UIViewController> root_;
};

} // namespace gloamwick::farrowgate::native

#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIViewController.h"

#include <memory>

namespace gloamwick::farrowgate::native {

// A controller that shows one of several controllers, the selected one.
class UITabBarController : public UIViewController {
  public:
    std::shared_ptr<UIViewController> selectedViewController() const { return selected_; }
    void setSelectedViewController(std::shared_ptr<UIViewController> controller) {
        selected_ = std::move(controller);
    }

  private:
    std::shared_ptr<UIViewController> selected_;
};

} // namespace gloamwick::farrowgate::native

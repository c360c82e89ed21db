#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIViewController.h"

#include <memory>

namespace gloamwick::farrowgate::native {

// A controller that shows the top of a stack of controllers, the visible one.
class UINavigationController : public UIViewController {
  public:
    std::shared_ptr<UIViewController> visibleViewController() const { return visible_; }
    void setVisibleViewController(std::shared_ptr<UIViewController> controller) {
        visible_ = std::move(controller);
    }

  private:
    std::shared_ptr<UIViewController> visible_;
};

} // namespace gloamwick::farrowgate::native

#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIView.h"

#include <memory>

namespace gloamwick::farrowgate::native {

// Owns one screen's root view. Derived controllers (tab bar, navigation) hold further controllers.
class UIViewController {
  public:
    // The view starts as large as the main screen.
    UIViewController();
    virtual ~UIViewController() = default;

    std::shared_ptr<UIView> view() const { return view_; }
    void setView(std::shared_ptr<UIView> view) { view_ = std::move(view); }

  private:
    std::shared_ptr<UIView> view_;
};

} // namespace gloamwick::farrowgate::native

#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/Rect.h"

namespace gloamwick::farrowgate::native {

// The device's screen in points. It starts at 414 x 736; the game sets the real size.
class UIScreen {
  public:
    static UIScreen& mainScreen();

    Rect bounds() const { return bounds_; }
    void setBounds(Rect bounds) { bounds_ = bounds; }

  private:
    Rect bounds_{0, 0, 414, 736};
};

} // namespace gloamwick::farrowgate::native

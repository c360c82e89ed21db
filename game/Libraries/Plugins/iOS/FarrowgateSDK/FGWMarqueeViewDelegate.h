#pragma once

namespace gloamwick::farrowgate {

class FGWMarqueeView;

// An owner of a notice banner that wants to handle its close button itself. Without one the banner
// handles the button (it folds itself away).
class FGWMarqueeViewDelegate {
  public:
    virtual ~FGWMarqueeViewDelegate() = default;
    virtual void closeButtonClicked(FGWMarqueeView& banner) = 0;
};

} // namespace gloamwick::farrowgate

#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWMutupushView.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/Size.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIView.h"

#include <memory>
#include <string>

namespace gloamwick::farrowgate {

// The SDK's facade: it puts the promotion view into the app's current view, shows and hides it, and
// makes notice banners. Its state (the superview, the catalogue number and the promotion view) is
// shared by every facade object. Main thread only.
class FGWSDKFramework {
  public:
    static constexpr double BannerTop = 90;
    static constexpr double BannerHeight = 30;

    // The view the promotion goes into: the visible controller's view under the key window, or the
    // key window itself; nothing when there is no key window.
    std::shared_ptr<native::UIView> currentView() const;
    // Makes a new promotion view for the catalogue number in the current view; it asks the server at
    // once. A promotion view made before is taken out of the hierarchy first.
    void initPromote(const std::string& sku);
    void showPromote(double x, double y);
    void hidePromote();
    void showMarquee(const std::shared_ptr<native::UIView>& parent, const std::string& sku);

    native::Size getPromoteSize() const;
    double getPromoteXScale() const;
    double getPromoteYScale() const;

    // The promotion view the facade holds, if any.
    static std::shared_ptr<FGWMutupushView> promotionView();
    // Forgets the superview, the catalogue number and the promotion view (a fresh start of the SDK).
    static void resetSharedState();
};

} // namespace gloamwick::farrowgate

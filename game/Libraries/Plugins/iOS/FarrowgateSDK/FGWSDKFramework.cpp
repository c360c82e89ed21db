/*
 * Keeps one promotion view in the app's current view, using static state that all facade objects
 * share. initPromote records the superview and the catalogue number and builds the view.
 * hidePromote drops the view but keeps those two, so showPromote can build it again from them.
 * Notice banners from showMarquee stay outside this state.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWSDKFramework.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWMarqueeView.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/DeviceLog.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIApplication.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UINavigationController.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIScreen.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UITabBarController.h"

#include <optional>

namespace gloamwick::farrowgate {
namespace {

using native::DeviceLog;

// The superview is held strongly, so it lives at least until the next initPromote or
// resetSharedState. An sku without a value means initPromote has not run since the start or the
// last reset; an empty text counts as set.
struct SharedState {
    std::shared_ptr<native::UIView> superview;
    std::optional<std::string> sku;
    std::shared_ptr<FGWMutupushView> promotionView;
};

SharedState& State() {
    static SharedState state;
    return state;
}

void MakePromotionView() {
    SharedState& state = State();
    // Replacing, not stacking: the old view leaves the hierarchy before the new one comes in.
    if (state.promotionView) state.promotionView->removeFromSuperview();
    // The frame can be empty here because show works out the real one from the screen size.
    state.promotionView = FGWMutupushView::initWithFrame({}, state.sku.value_or(""));
    // Without a superview the view is still kept and its request still runs, but it is in no
    // hierarchy.
    if (state.superview) state.superview->addSubview(state.promotionView);
}

} // namespace

// Unwraps at most one tab bar controller and then one navigation controller, in that order, so a
// navigation controller inside a tab is followed down to its visible screen. If no controller is
// left, for instance with no tab selected, the window is used.
std::shared_ptr<native::UIView> FGWSDKFramework::currentView() const {
    const std::shared_ptr<native::UIWindow> window = native::UIApplication::sharedApplication().keyWindow();
    if (!window) return nullptr;
    std::shared_ptr<native::UIViewController> controller = window->rootViewController();
    if (auto tabs = std::dynamic_pointer_cast<native::UITabBarController>(controller)) {
        controller = tabs->selectedViewController();
    }
    if (auto navigation = std::dynamic_pointer_cast<native::UINavigationController>(controller)) {
        controller = navigation->visibleViewController();
    }
    if (controller) return controller->view();
    return window;
}

void FGWSDKFramework::initPromote(const std::string& sku) {
    SharedState& state = State();
    // Recorded once here; showPromote goes on using this view even if the app has since moved to
    // another screen.
    state.superview = currentView();
    state.sku = sku;
    MakePromotionView();
}

void FGWSDKFramework::showPromote(double x, double y) {
    SharedState& state = State();
    // A view rebuilt here sends a new request, yet it can show at once if the shared picture from
    // an earlier download is still there. The other branch also runs when a view already exists,
    // and logs nothing if both values are set.
    if (!state.promotionView && state.superview && state.sku) {
        MakePromotionView();
    } else {
        if (!state.superview) DeviceLog::Write("object error[pView is nil]!");
        if (!state.sku) DeviceLog::Write("object error[pSku is nil]!");
    }
    if (state.promotionView) {
        state.promotionView->show(x, y);
    } else {
        DeviceLog::Write("object error[pMutupushView is nil]!");
    }
}

void FGWSDKFramework::hidePromote() {
    SharedState& state = State();
    if (!state.promotionView) return;
    state.promotionView->hide();
    state.promotionView->removeFromSuperview();
    state.promotionView.reset();
}

void FGWSDKFramework::showMarquee(const std::shared_ptr<native::UIView>& parent, const std::string& sku) {
    if (!parent) {
        DeviceLog::Write("object error[pView is nil]!");
        return;
    }
    // The parent owns the banner; the facade keeps nothing of it.
    parent->addSubview(
        FGWMarqueeView::initWithFrame({0, BannerTop, parent->frame().width, BannerHeight}, sku));
}

// Follows the same formula as FGWMutupushView::show, so a caller can lay out around the picture
// before it is shown: 150 x 150 on a 414 x 736 screen.
native::Size FGWSDKFramework::getPromoteSize() const {
    return {getPromoteXScale() * FGWMutupushView::PictureEdge,
            getPromoteYScale() * FGWMutupushView::PictureEdge};
}

double FGWSDKFramework::getPromoteXScale() const {
    return native::UIScreen::mainScreen().bounds().width / FGWMutupushView::ReferenceWidth;
}

double FGWSDKFramework::getPromoteYScale() const {
    return native::UIScreen::mainScreen().bounds().height / FGWMutupushView::ReferenceHeight;
}

std::shared_ptr<FGWMutupushView> FGWSDKFramework::promotionView() {
    return State().promotionView;
}

void FGWSDKFramework::resetSharedState() {
    SharedState& state = State();
    // Must come before the state is cleared, as forgetting the pointer would leave the view on the
    // screen. The shared picture is not part of this state and stays.
    if (state.promotionView) state.promotionView->removeFromSuperview();
    state = SharedState{};
}

} // namespace gloamwick::farrowgate

/*
 * Checks how the promotion view is made, placed, sized, shown and taken away, through the free
 * entry points and through FGWSDKFramework. The current view is held statically, so a facade
 * object made in a test works on the same view as PromotionInit and PromotionHide. Making a view
 * also starts a request, whose picture arrives only once the main thread's queue is drained; tests
 * that need it drain or settle first.
 */
#include "farrowgate_test_support.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWMutupushView.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWSDKFramework.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionEntryPoints.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIApplication.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UINavigationController.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIScreen.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UITabBarController.h"

namespace gloamwick::farrowgate::testing {
namespace {

class PromotionFacadeTest : public FarrowgateTest {
  protected:
    // The store link is left empty because these tests look only at the view and its picture. The
    // picture's address is built from the server's origin, so both requests go to the same server.
    void ServePromotion() {
        server.reply("/p.png", {200, TinyPng(), "image/png"});
        server.reply(FGWMutupushView::RequestPath,
                     {200, R"({"imgurl":")" + server.origin() + R"(/p.png","downloadurl":""})"});
    }
};

TEST_F(PromotionFacadeTest, HideBeforeInitAndHideTwiceDoNothing) {
    PromotionHide();
    EXPECT_TRUE(Lines().empty());

    PromotionInit("");
    ASSERT_EQ(rootView->subviews().size(), 1u);
    PromotionHide();
    EXPECT_TRUE(rootView->subviews().empty());
    EXPECT_EQ(FGWSDKFramework::promotionView(), nullptr);
    PromotionHide();
    EXPECT_TRUE(rootView->subviews().empty());
}

TEST_F(PromotionFacadeTest, SecondInitReplacesTheViewInsteadOfStackingIt) {
    ServePromotion();
    PromotionInit("");
    // Holding the first view keeps it alive after it is replaced, so its superview can still be
    // asked for and its address cannot be reused by the second.
    const auto first = FGWSDKFramework::promotionView();
    PromotionInit("");
    const auto second = FGWSDKFramework::promotionView();
    Settle();

    ASSERT_NE(first, second);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(rootView->subviews(), (std::vector<std::shared_ptr<native::UIView>>{second}));
    EXPECT_EQ(server.count(FGWMutupushView::RequestPath), 2);
    PromotionHide();
    EXPECT_TRUE(rootView->subviews().empty());
}

// The search goes from the window's root to the selected tab, and from there to the navigation
// controller's visible controller, whose view receives the promotion.
TEST_F(PromotionFacadeTest, CurrentViewIsTheVisibleControllersView) {
    auto visible = std::make_shared<native::UIViewController>();
    auto navigation = std::make_shared<native::UINavigationController>();
    navigation->setVisibleViewController(visible);
    auto tabs = std::make_shared<native::UITabBarController>();
    tabs->setSelectedViewController(navigation);
    auto window = std::make_shared<native::UIWindow>(native::UIScreen::mainScreen().bounds());
    window->setRootViewController(tabs);
    native::UIApplication::sharedApplication().setKeyWindow(window);

    PromotionInit("");
    EXPECT_EQ(FGWSDKFramework::promotionView()->superview(), visible->view());

    // Without a controller the window itself takes the view.
    window->setRootViewController(nullptr);
    PromotionInit("");
    EXPECT_EQ(FGWSDKFramework::promotionView()->superview(), window);
}

TEST_F(PromotionFacadeTest, PictureSizeFollowsTheScreen) {
    native::UIScreen::mainScreen().setBounds({0, 0, 375, 667});
    FGWSDKFramework facade;
    // A screen of 375 by 667 gives about 135.87 by 135.94, nearly but not quite square, so the two
    // sides are checked apart.
    EXPECT_NEAR(facade.getPromoteSize().width, 135.87, 0.01);
    EXPECT_NEAR(facade.getPromoteSize().height, 135.94, 0.01);

    ServePromotion();
    PromotionInit("");
    // The picture has to be there before showPromote, as a view without one cannot be shown.
    ASSERT_TRUE(DrainUntil([] { return FGWMutupushView::sharedPicture() != nullptr; })) << JoinedLines();
    facade.showPromote(5, 6);
    const auto frame = FGWSDKFramework::promotionView()->frame();
    EXPECT_EQ(frame.x, 5);
    EXPECT_EQ(frame.y, 6);
    EXPECT_DOUBLE_EQ(frame.width, facade.getPromoteSize().width);
    EXPECT_DOUBLE_EQ(frame.height, facade.getPromoteSize().height);
}

TEST_F(PromotionFacadeTest, ShowAfterHideMakesANewViewThatWaitsForItsPicture) {
    ServePromotion();
    FGWSDKFramework facade;
    facade.initPromote("1234");
    facade.hidePromote();
    // Hiding dropped the view but not the catalogue number, so showing makes a new view with a
    // request of its own. Its picture has not arrived yet, hence no subviews now and two requests
    // after settling.
    facade.showPromote(0, 0);

    const auto view = FGWSDKFramework::promotionView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->superview(), rootView);
    EXPECT_TRUE(view->subviews().empty());
    Settle();
    EXPECT_EQ(server.count(FGWMutupushView::RequestPath), 2);
}

TEST_F(PromotionFacadeTest, ShowWithoutInitLogsWhatIsMissing) {
    FGWSDKFramework().showPromote(0, 0);
    // The checks do not stop at the first missing object: each logs its own line, in this order.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"object error[pView is nil]!", "object error[pSku is nil]!",
                                                 "object error[pMutupushView is nil]!"}));
}

} // namespace
} // namespace gloamwick::farrowgate::testing

#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWMutupushViewDelegate.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIGestureRecognizerDelegate.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIImage.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIImageView.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIView.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLResponse.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gloamwick::farrowgate {

struct PromotionSettings;

// The cross-promotion view. Made with the game's catalogue number, it asks the promotion server which
// product to promote, keeps the product's store link, downloads the promotion picture into the
// picture shared by all promotion views, and, when shown, displays the picture scaled to the screen;
// a tap on it opens the store link in the store.
class FGWMutupushView : public native::UIView, public native::UIGestureRecognizerDelegate {
  public:
    static constexpr const char* RequestPath =
        "/developer/index.php/Admin/ClientAppNotice/srandpromotionproduct";
    // The picture's edge at the reference screen of 414 x 736 points.
    static constexpr double ReferenceWidth = 414;
    static constexpr double ReferenceHeight = 736;
    static constexpr double PictureEdge = 150;

    // Makes the view and starts its server request at once.
    static std::shared_ptr<FGWMutupushView> initWithFrame(native::Rect frame, const std::string& sku);
    explicit FGWMutupushView(native::Rect frame) : UIView(frame) {}

    std::weak_ptr<FGWMutupushViewDelegate> delegate;
    std::string sku;
    std::string adsImagePath;
    std::string adsAppstroePath;
    std::string adsPlatform;
    std::string adsSku;

    void requesMutupush(const std::string& address);
    // Fetches the picture at adsImagePath into the shared promotion picture.
    void setUpUI();
    // Shows the picture at (x, y) in the superview; false, adding nothing, while there is no picture.
    // Showing again replaces the picture shown before.
    bool show(double x, double y);
    // Takes the view out of its superview; always true.
    bool hide();
    void closeButtonClicked();
    void openButtonDidClick();

    // The picture that the last download brought, shared by every promotion view; empty until one
    // arrives and again after a download fails.
    static std::shared_ptr<const native::UIImage> sharedPicture();
    static void resetSharedPicture();

    // The promotion request's address for a catalogue number, or empty when the host is not set.
    static std::string requestAddress(const PromotionSettings& settings, const std::string& sku);
    // The address to open for a store link from a reply: an https link to one of the store hosts with
    // its scheme turned into the store's own, or a link already in the store's own scheme to a store
    // host. Nothing for any other link.
    static std::optional<std::string> storeLinkToOpen(const std::string& link,
                                                      const std::vector<std::string>& storeHosts);

  private:
    void handleReply(const std::string& address, const native::URLResponse& response);

    std::shared_ptr<native::UIImageView> pictureView_;
};

} // namespace gloamwick::farrowgate

/*
 * Carries a promotion from the server's reply to a picture that can be tapped. initWithFrame sends
 * the request, handleReply keeps the store link and the picture address, and setUpUI downloads the
 * picture into one slot shared by all promotion views. Both network steps finish later, so show
 * returns false until a picture has arrived. A tap ends in openButtonDidClick, which checks the
 * stored link again before it is opened.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWMutupushView.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/DeviceLog.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/ImageLoader.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/JSONSerialization.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIApplication.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIScreen.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UITapGestureRecognizer.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URL.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLSession.h"

#include <algorithm>
#include <cstdio>

namespace gloamwick::farrowgate {
namespace {

using native::DeviceLog;

constexpr const char* StoreScheme = "itms-apps";

// Returned by reference so that callers can assign or reset the slot itself. Code that needs the
// picture for longer takes its own shared_ptr, which keeps the image alive when a later download
// replaces it.
std::shared_ptr<const native::UIImage>& SharedPicture() {
    static std::shared_ptr<const native::UIImage> picture;
    return picture;
}

bool IsWebAddress(const std::string& text) {
    const auto url = native::URL::URLWithString(text);
    return url && (url->scheme() == "http" || url->scheme() == "https") && !url->host().empty();
}

} // namespace

std::shared_ptr<FGWMutupushView> FGWMutupushView::initWithFrame(native::Rect frame, const std::string& sku) {
    // The view must be owned by a shared_ptr before requesMutupush runs, because that method calls
    // shared_from_this, which throws on an object without such an owner.
    auto view = std::make_shared<FGWMutupushView>(frame);
    const std::string address = requestAddress(PromotionSettings::Current(), sku);
    if (address.empty()) {
        // When both the catalogue number and the host are missing, only the catalogue number is
        // reported.
        DeviceLog::Write(sku.empty() ? "promotion: no catalogue number set, no promotion request"
                                     : "promotion: no promotion host set, no promotion request");
    } else {
        view->requesMutupush(address);
    }
    // Set after the request has started, which works because the reply handling never reads it.
    view->sku = sku;
    return view;
}

std::string FGWMutupushView::requestAddress(const PromotionSettings& settings, const std::string& sku) {
    if (settings.promotionHost.empty() || sku.empty()) return {};
    // RequestPath starts with a slash, so the host is expected without one at its end. Encoding
    // keeps a character such as "&" in the number from starting another query parameter.
    return settings.promotionHost + RequestPath + "?sku=" + native::URL::PercentEncode(sku);
}

void FGWMutupushView::requesMutupush(const std::string& address) {
    const PromotionSettings& settings = PromotionSettings::Current();
    native::URLRequest request;
    request.url = address;
    request.maxBytes = PromotionSettings::MaxReplyBytes;
    request.connectTimeout = settings.connectTimeout;
    request.timeout = settings.requestTimeout;
    // The reply arrives on the main thread; a view released meanwhile no longer wants it.
    std::weak_ptr<FGWMutupushView> weak = std::static_pointer_cast<FGWMutupushView>(shared_from_this());
    // The address is captured by value: the parameter is only a reference and may be gone when the
    // reply comes.
    native::URLSession::sharedSession().dataTask(request, [weak, address](native::URLResponse response) {
        if (auto view = weak.lock()) view->handleReply(address, response);
    });
}

// A failed request, unreadable JSON or a reply that is not an object returns early and leaves the
// shared picture as it was. Only a reply that gets as far as the picture address can change it.
void FGWMutupushView::handleReply(const std::string& address, const native::URLResponse& response) {
    if (!response.ok) {
        DeviceLog::Write("promotion request failed (" + response.error + "): " + address);
        return;
    }
    const auto reply = native::JSONSerialization::JSONObjectWithData(response.body);
    if (!reply) {
        DeviceLog::Write(
            "An error happened while deserializing the JSON data. (reply: " + response.summary() + ")");
        return;
    }
    // Valid JSON can still be a list or a bare number, so the shape is checked before fields are
    // looked up.
    if (!reply->isObject()) {
        DeviceLog::Write("promotion reply refused, not a JSON object (reply: " + response.summary() + ")");
        return;
    }
    DeviceLog::Write("Dersialized JSON NSDictionary = (" + response.summary() + ")");

    const PromotionSettings& settings = PromotionSettings::Current();
    if (const std::string* link = reply->findString("downloadurl")) {
        // The check here only decides whether to keep the link. The link is stored as received,
        // and openButtonDidClick converts it when the tap comes.
        if (storeLinkToOpen(*link, settings.storeHosts)) {
            adsAppstroePath = *link;
        } else {
            DeviceLog::Write("promotion store link refused, not a store link: \"" +
                             DeviceLog::Excerpt(*link, 80) + "\"");
        }
    }
    if (const std::string* picture = reply->findString("imgurl")) {
        if (!IsWebAddress(*picture)) {
            // As a failed download would: the shared picture is emptied.
            SharedPicture().reset();
            DeviceLog::Write("promotion picture address refused, not an http or https address: \"" +
                             DeviceLog::Excerpt(*picture, 80) + "\"");
            // Leaving here skips setUpUI, so no download starts, but a store link accepted above
            // stays set.
            return;
        }
        adsImagePath = *picture;
    }
    // Also called when the reply had no picture address. In a view that never had one,
    // adsImagePath is then still empty and setUpUI empties the shared picture.
    setUpUI();
}

void FGWMutupushView::setUpUI() {
    if (adsImagePath.empty()) {
        // As a failed download would: the shared picture is emptied.
        SharedPicture().reset();
        DeviceLog::Write("promotion picture not loaded: the reply gave no usable picture address");
        return;
    }
    const PromotionSettings& settings = PromotionSettings::Current();
    native::URLRequest request;
    request.url = adsImagePath;
    request.maxBytes = PromotionSettings::MaxPictureBytes;
    request.connectTimeout = settings.connectTimeout;
    request.timeout = settings.requestTimeout;
    // The empty folder is tested first because appending to an empty path would give the relative
    // folder "promotion", and pictures would land in the working directory instead of staying in
    // memory.
    const std::filesystem::path cache =
        settings.cacheFolder.empty() ? std::filesystem::path() : settings.cacheFolder / "promotion";
    // The callback captures the address but not the view, so the picture reaches the shared slot
    // even if the view is released meanwhile. With several downloads under way, the last to finish
    // decides what the slot holds.
    native::ImageLoader::sharedLoader().loadImage(
        request, cache,
        [address = adsImagePath](std::shared_ptr<const native::UIImage> image, const std::string& error) {
            // On failure the image is null, so this same assignment clears an earlier picture.
            SharedPicture() = image;
            if (!image) {
                DeviceLog::Write("promotion picture not loaded (" + error + "): \"" +
                                 DeviceLog::Excerpt(address, 80) + "\"");
            }
        });
}

// Uses whatever picture the slot holds at the time of the call. A download that finishes later
// does not change a view already showing; show has to be called again.
bool FGWMutupushView::show(double x, double y) {
    const std::shared_ptr<const native::UIImage> picture = SharedPicture();
    if (!picture) return false;

    const native::Rect screen = native::UIScreen::mainScreen().bounds();
    // Width and height are scaled separately. A 414 x 736 screen gives 150 x 150, while 414 x 896
    // gives 150 wide and 896 / 736 * 150, about 182.6, high. The aspect-fit mode below keeps the
    // picture from being stretched in such a frame.
    const double w = screen.width / ReferenceWidth;
    char scale[32];
    std::snprintf(scale, sizeof scale, "%f", w);
    DeviceLog::Write(scale);
    const double width = w * PictureEdge;
    const double height = screen.height / ReferenceHeight * PictureEdge;
    setFrame({x, y, width, height});

    // Dropping the pointer alone would not take the old picture out of the hierarchy, and the two
    // would lie on top of each other.
    if (pictureView_) pictureView_->removeFromSuperview();
    pictureView_ = std::make_shared<native::UIImageView>(picture, native::Rect{0, 0, width, height});
    pictureView_->setContentMode(native::UIViewContentMode::ScaleAspectFit);
    // Image views in UIKit ignore touches by default, so the tap recognizer would get nothing
    // without this.
    pictureView_->setUserInteractionEnabled(true);
    const auto self = std::static_pointer_cast<FGWMutupushView>(shared_from_this());
    // The view holds the picture view, which holds the recognizer and its callback. A strong
    // pointer in the callback would close that ring and the view would never be released.
    std::weak_ptr<FGWMutupushView> weak = self;
    auto tap = std::make_shared<native::UITapGestureRecognizer>([weak](native::UITapGestureRecognizer&) {
        if (auto view = weak.lock()) view->openButtonDidClick();
    });
    tap->delegate = self;
    pictureView_->addGestureRecognizer(tap);
    addSubview(pictureView_);
    return true;
}

// Detaches the whole view, not just its picture. Since show only fills the view and never attaches
// it, the owner must add it to a superview again before another show can be seen.
bool FGWMutupushView::hide() {
    removeFromSuperview();
    return true;
}

void FGWMutupushView::closeButtonClicked() {
    hide();
}

void FGWMutupushView::openButtonDidClick() {
    if (adsAppstroePath.empty()) {
        DeviceLog::Write("promotion: no store link to open");
        return;
    }
    // Checked again because the store hosts may have been replaced by Install since the reply, and
    // adsAppstroePath is a public field that can be set without a check. The converted link is the
    // one opened.
    const auto link = storeLinkToOpen(adsAppstroePath, PromotionSettings::Current().storeHosts);
    if (!link) {
        DeviceLog::Write("promotion store link refused, not a store link: \"" +
                         DeviceLog::Excerpt(adsAppstroePath, 80) + "\"");
        return;
    }
    DeviceLog::Write(DeviceLog::Excerpt(*link, 200));
    native::UIApplication::sharedApplication().openURL(*link, [](bool) {});
}

std::shared_ptr<const native::UIImage> FGWMutupushView::sharedPicture() {
    return SharedPicture();
}

void FGWMutupushView::resetSharedPicture() {
    SharedPicture().reset();
}

// Turns a link into the address to open, or refuses it. For an https link to a listed host, the
// leading "https" becomes "itms-apps" and the rest is copied unchanged. An empty host list refuses
// every link.
std::optional<std::string> FGWMutupushView::storeLinkToOpen(const std::string& link,
                                                            const std::vector<std::string>& storeHosts) {
    const auto url = native::URL::URLWithString(link);
    // User information is refused because the text before an "@" can be made to look like the
    // host.
    if (!url || url->hasUserInfo() || url->host().empty()) return std::nullopt;
    // The host must equal a list entry exactly; a subdomain of a listed host does not match.
    if (std::find(storeHosts.begin(), storeHosts.end(), url->host()) == storeHosts.end()) return std::nullopt;
    if (url->scheme() == StoreScheme) return link;
    if (url->scheme() != "https") return std::nullopt;
    // Only the scheme in front changes; "https://" further on (in a query, say) stays as it is.
    const std::size_t schemeEnd = link.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    return std::string(StoreScheme) + link.substr(schemeEnd);
}

} // namespace gloamwick::farrowgate

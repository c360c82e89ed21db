/*
 * Fetches notices in two chained requests and scrolls them across a strip that folds away when
 * done. The reply to the first gives the server's time, which leads to the request for the notices
 * since the time stored earlier. The views are built and the new time is stored only once a JSON
 * array has arrived, so a failed step leaves the stored time as it was. From then on a display
 * link drives the text tick by tick until every notice has had its runs or the banner is closed.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWMarqueeView.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/DeviceLog.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/JSONSerialization.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/NSUserDefaults.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/RunLoop.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIButton.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIImageView.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URL.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLSession.h"

namespace gloamwick::farrowgate {
namespace {

using native::DeviceLog;

constexpr std::size_t MaxTimeDigits = 20;

// Both requests share this size limit and these timeouts.
native::URLRequest JsonRequest(const std::string& address) {
    const PromotionSettings& settings = PromotionSettings::Current();
    native::URLRequest request;
    request.url = address;
    request.maxBytes = PromotionSettings::MaxReplyBytes;
    request.connectTimeout = settings.connectTimeout;
    request.timeout = settings.requestTimeout;
    return request;
}

} // namespace

std::shared_ptr<FGWMarqueeView> FGWMarqueeView::initWithFrame(native::Rect frame, const std::string& sku) {
    // The banner must be owned by a shared_ptr before the request starts, since requesTimestamp
    // calls shared_from_this. Constructing one directly sends no request.
    auto banner = std::make_shared<FGWMarqueeView>(frame);
    banner->sku = sku;
    const std::string address = timeAddress(PromotionSettings::Current());
    if (address.empty()) {
        DeviceLog::Write("notice banner: no notice host set, no notice request");
    } else {
        banner->requesTimestamp(address);
    }
    return banner;
}

FGWMarqueeView::~FGWMarqueeView() {
    // Stops the ticks of a banner that goes away while still scrolling.
    if (displayLink_) displayLink_->invalidate();
}

// Trims a view of the text, then accepts digits alone: " 1700000000\r\n" gives "1700000000", while
// "", "-5" and "12a" give nothing. The time stays text throughout, so a long one cannot overflow.
std::optional<std::string> FGWMarqueeView::serverTime(const std::string& text) {
    std::string_view digits(text);
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!digits.empty() && isSpace(digits.front()))
        digits.remove_prefix(1);
    while (!digits.empty() && isSpace(digits.back()))
        digits.remove_suffix(1);
    if (digits.empty() || digits.size() > MaxTimeDigits) return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    return std::string(digits);
}

std::string FGWMarqueeView::timeAddress(const PromotionSettings& settings) {
    if (settings.noticeHost.empty()) return {};
    return settings.noticeHost + TimePath;
}

std::string FGWMarqueeView::noticesAddress(const PromotionSettings& settings, const std::string& time,
                                           const std::string& sku) {
    if (settings.noticeHost.empty()) return {};
    // Both values are percent-encoded so that a character such as & in the sku cannot split the
    // query.
    return settings.noticeHost + NoticesPath + "?time=" + native::URL::PercentEncode(time) +
           "&sku=" + native::URL::PercentEncode(sku);
}

void FGWMarqueeView::requesTimestamp(const std::string& address) {
    // A weak pointer lets the banner go away while the request is under way; a late reply is then
    // dropped.
    std::weak_ptr<FGWMarqueeView> weak = std::static_pointer_cast<FGWMarqueeView>(shared_from_this());
    native::URLSession::sharedSession().dataTask(JsonRequest(address),
                                                 [weak, address](native::URLResponse response) {
                                                     if (auto banner = weak.lock())
                                                         banner->handleTime(address, response);
                                                 });
}

void FGWMarqueeView::handleTime(const std::string& address, const native::URLResponse& response) {
    if (!response.ok) {
        DeviceLog::Write("timestamp is error.[" + address + "] (" + response.error + ")");
        return;
    }
    const auto received = serverTime(response.body);
    if (!received) {
        DeviceLog::Write("timestamp is error.[" + address + "] (not a time: " + response.summary() + ")");
        return;
    }
    // Ask for what came since the previous run; a first run asks with the time just received.
    std::optional<std::string> previous =
        native::NSUserDefaults::standardUserDefaults().stringForKey(TimestampKey);
    // The stored value passes the same test as a reply, so a damaged one is replaced by the new
    // time instead of being sent.
    if (previous && !serverTime(*previous)) {
        DeviceLog::Write("notice banner: stored timestamp is not a time, asking with the new one");
        previous.reset();
    }
    // With 1700000000 stored and 1700086400 received, the request asks from 1700000000 and carries
    // 1700086400 along to be stored later.
    const std::string askWith = previous ? *serverTime(*previous) : *received;
    requesMarquee(noticesAddress(PromotionSettings::Current(), askWith, sku), *received);
}

void FGWMarqueeView::requesMarquee(const std::string& address, const std::string& receivedTime) {
    // The address is empty when no notice host is set; the chain then ends without storing a time.
    if (address.empty()) return;
    std::weak_ptr<FGWMarqueeView> weak = std::static_pointer_cast<FGWMarqueeView>(shared_from_this());
    native::URLSession::sharedSession().dataTask(
        JsonRequest(address), [weak, address, receivedTime](native::URLResponse response) {
            if (auto banner = weak.lock()) banner->handleNotices(address, receivedTime, response);
        });
}

void FGWMarqueeView::handleNotices(const std::string& address, const std::string& receivedTime,
                                   const native::URLResponse& response) {
    DeviceLog::Write(address);
    if (!response.ok) {
        DeviceLog::Write("notice request failed (" + response.error + ")");
        return;
    }
    const auto reply = native::JSONSerialization::JSONObjectWithData(response.body);
    // An object is valid JSON but not a list, so it gets its own message before the check below
    // catches unreadable text and other values.
    if (reply && reply->isObject()) {
        DeviceLog::Write("An error [data not array!]. (reply: " + response.summary() + ")");
        return;
    }
    if (!reply || !reply->isArray()) {
        DeviceLog::Write(
            "An error happened while deserializing the JSON data. (reply: " + response.summary() + ")");
        return;
    }
    DeviceLog::Write("Dersialized JSON Array = (" + std::to_string(reply->items.size()) + " items, " +
                     response.summary() + ")");

    // The notices are in hand: from now on the next run asks with the time of this one.
    native::NSUserDefaults::standardUserDefaults().setObject(receivedTime, TimestampKey);

    // An empty array gets this far too: the views are built, and the first tick folds the banner
    // away.
    setUpUI();
    std::vector<std::string> texts;
    for (const auto& element : reply->items) {
        // Elements without a "notice" string are skipped and do not count towards the runs.
        if (const std::string* notice = element.findString("notice")) texts.push_back(*notice);
    }
    setMarqueeTextArray(std::move(texts));
}

void FGWMarqueeView::setUpUI() {
    if (label_) return; // built once
    const double w = width();
    const double h = height();
    setBackgroundColor(native::UIColor::colorWithHexString("fff4d8"));
    // foldAway depends on this clipping: the icon, text and button disappear as the height shrinks
    // to 0.
    setClipsToBounds(true);

    addSubview(std::make_shared<native::UIImageView>(native::UIImage::imageNamed("volume-marquee"),
                                                     native::Rect{13, 9, 16, 12}));

    // In a banner 320 wide the button starts at 287 and ends 3 points before the right edge. The
    // insets of 9 leave 12 by 12 points for the picture inside its 30 by 30 touch area.
    auto close = std::make_shared<native::UIButton>(native::Rect{w - 33, 0, 30, 30});
    close->setNormalImage(native::UIImage::imageNamed("close-marquee"));
    close->setImageEdgeInsets({9, 9, 9, 9});
    // The button goes to the owner set at this moment; without one the banner answers it itself.
    std::weak_ptr<FGWMarqueeViewDelegate> owner = delegate;
    // Remembered apart from the pointer, to tell an owner that has since gone from one that was
    // never set. In the first case a tap does nothing; in the second the banner closes itself.
    const bool hasOwner = !owner.expired();
    std::weak_ptr<FGWMarqueeView> weak = std::static_pointer_cast<FGWMarqueeView>(shared_from_this());
    close->setTouchUpInsideAction([owner, hasOwner, weak](native::UIButton&) {
        auto banner = weak.lock();
        if (!banner) return;
        if (hasOwner) {
            if (auto target = owner.lock()) target->closeButtonClicked(*banner);
            return;
        }
        banner->closeButtonClicked();
    });
    addSubview(close);

    // A clipping area of its own keeps the moving text off the icon and the button. A width of 320
    // leaves 320 - 41 - 38 = 241 points.
    container_ =
        std::make_shared<native::UIView>(native::Rect{TextLeft, 0, w - TextLeft - TextRightMargin, h});
    container_->setClipsToBounds(true);
    addSubview(container_);

    label_ = std::make_shared<native::UILabel>(container_->bounds());
    label_->setTextColor(native::UIColor::colorWithHexString("ff6666"));
    label_->setFontSize(13);
    container_->addSubview(label_);
}

void FGWMarqueeView::setMarqueeText(const std::string& text) {
    if (!label_) return;
    label_->setText(text);
    // The label is fitted after the text changes, because the end of a run is judged by its right
    // edge, and centred last, because fitting can change its height.
    label_->sizeToFit();
    label_->setCenterY(height() * 0.5);
}

void FGWMarqueeView::setMarqueeTextArray(std::vector<std::string> texts) {
    if (!label_) setUpUI();
    texts_ = std::move(texts);
    setMarqueeText(texts_.empty() ? std::string() : texts_.front());
    // The text starts just outside the right edge of its area and moves in from there.
    label_->setX(container_->width());

    // The old link has to stop before a new one is made, or two links would move the text two
    // steps per tick.
    stopScrolling();
    count_ = 0;
    showCount_ = 0;
    std::weak_ptr<FGWMarqueeView> weak = std::static_pointer_cast<FGWMarqueeView>(shared_from_this());
    displayLink_ = native::CADisplayLink::displayLinkWithTarget(weak, [weak] {
        if (auto banner = weak.lock()) banner->refreshMarqueeLabelFrame();
    });
    displayLink_->addToRunLoop(native::RunLoop::main());
}

// Moves the text one step and, once it has left on the left side, picks what runs next. A text 100
// wide in an area of 241 needs 341 ticks per run, so 1023 for its three runs.
void FGWMarqueeView::refreshMarqueeLabelFrame() {
    if (!label_) return;
    label_->setX(label_->x() - StepPerTick);
    const auto textCount = static_cast<std::int64_t>(texts_.size());
    if (label_->maxX() <= 0) {
        // showCount_ goes 0, 1, 2 over the three runs of a text; the end of the third sets it back
        // to 0 and moves count_ to the next text.
        if (showCount_ < RunsPerText - 1) {
            ++showCount_;
        } else {
            ++count_;
            showCount_ = 0;
        }
        label_->setX(textAreaWidth());
        // After the last text count_ equals textCount, and the remainder wraps to index 0 instead
        // of reading past the end. The check on textCount avoids a division by zero.
        if (textCount > 0) setMarqueeText(texts_[static_cast<std::size_t>(count_ % textCount)]);
    }
    // With two notices this holds after six runs, when count_ reaches 2. With none it holds on the
    // first tick, as 0 >= 0.
    if (count_ >= textCount) {
        stopScrolling();
        foldAway();
    }
}

// The button calls this itself only if no delegate was set when the views were built; otherwise
// closing is left to the delegate.
void FGWMarqueeView::closeButtonClicked() {
    stopScrolling();
    foldAway();
}

void FGWMarqueeView::stopScrolling() {
    if (!displayLink_) return;
    displayLink_->invalidate();
    // The pointer must be cleared as well, since isScrolling reads it.
    displayLink_.reset();
}

void FGWMarqueeView::foldAway() {
    // The banner leaves its parent view only when the animation has ended, so the folding stays
    // visible; if it is gone by then, nothing is left to do.
    std::weak_ptr<FGWMarqueeView> weak = std::static_pointer_cast<FGWMarqueeView>(shared_from_this());
    native::UIView::animateWithDuration(
        FoldSeconds, [this] { setHeight(0); },
        [weak](bool) {
            if (auto banner = weak.lock()) banner->removeFromSuperview();
        });
}

} // namespace gloamwick::farrowgate

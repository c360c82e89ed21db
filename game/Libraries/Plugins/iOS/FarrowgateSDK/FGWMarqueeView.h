#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWMarqueeViewDelegate.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/CADisplayLink.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UILabel.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIView.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLResponse.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gloamwick::farrowgate {

struct PromotionSettings;

// The scrolling notice banner: a 30-point strip with an icon, a text running from right to left and a
// close button. It asks the notice server for the server time and then for the notices since the time
// it was given on the previous run, runs each notice three times and folds itself away.
class FGWMarqueeView : public native::UIView {
  public:
    static constexpr const char* TimePath = "/developer/index.php/Admin/ClientAppNotice/getservertime";
    static constexpr const char* NoticesPath = "/developer/index.php/Admin/ClientAppNotice/pushnotice";
    // The user defaults key of the server time received last.
    static constexpr const char* TimestampKey = "timestamp";
    static constexpr int RunsPerText = 3;
    static constexpr double StepPerTick = 1;
    static constexpr double FoldSeconds = 1.0;
    // Space left of the text (icon) and right of it (close button).
    static constexpr double TextLeft = 41;
    static constexpr double TextRightMargin = 38;

    // Makes the banner and starts the server-time request at once.
    static std::shared_ptr<FGWMarqueeView> initWithFrame(native::Rect frame, const std::string& sku);
    explicit FGWMarqueeView(native::Rect frame) : UIView(frame) {}
    ~FGWMarqueeView() override;

    std::string sku;
    std::weak_ptr<FGWMarqueeViewDelegate> delegate;

    void requesTimestamp(const std::string& address);
    // Asks for the notices; `receivedTime` is remembered once they have arrived.
    void requesMarquee(const std::string& address, const std::string& receivedTime);
    void setUpUI();

    const std::vector<std::string>& marqueeTextArray() const { return texts_; }
    void setMarqueeTextArray(std::vector<std::string> texts);
    void setMarqueeText(const std::string& text);
    // One display-link tick: the text moves one step.
    void refreshMarqueeLabelFrame();
    void closeButtonClicked();

    // The running text, once the banner is built.
    std::shared_ptr<native::UILabel> marqueeLabel() const { return label_; }
    bool isScrolling() const { return displayLink_ != nullptr; }

    // A server time as the banner accepts it: 1 to 20 digits, white space around them dropped.
    static std::optional<std::string> serverTime(const std::string& text);
    // The two request addresses, or empty when the notice host is not set.
    static std::string timeAddress(const PromotionSettings& settings);
    static std::string noticesAddress(const PromotionSettings& settings, const std::string& time,
                                      const std::string& sku);

  private:
    void handleTime(const std::string& address, const native::URLResponse& response);
    void handleNotices(const std::string& address, const std::string& receivedTime,
                       const native::URLResponse& response);
    void stopScrolling();
    void foldAway();
    double textAreaWidth() const { return width() - TextLeft - TextRightMargin; }

    std::shared_ptr<native::UILabel> label_;
    std::shared_ptr<native::UIView> container_;
    std::shared_ptr<native::CADisplayLink> displayLink_;
    std::int64_t count_ = 0;
    std::int64_t showCount_ = 0;
    std::vector<std::string> texts_;
};

} // namespace gloamwick::farrowgate

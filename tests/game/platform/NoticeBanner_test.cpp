/*
 * Drives the notice banner from showMarquee to its removal, against a local server with canned
 * replies. The banner first asks for a time and then for the notices, and both replies are handled
 * only when the main thread queue is drained. After that the run loop moves the text: tests call
 * Tick to advance it by fixed frames, so scrolling and folding need no real waiting. The time kept
 * in NSUserDefaults links one run to the next and must change only after usable notices arrived.
 */
#include "farrowgate_test_support.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWMarqueeView.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWSDKFramework.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/FileUserDefaultsStore.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/NSUserDefaults.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/RunLoop.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIButton.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIImageView.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLSession.h"

#include "engine/MainThreadQueue.h"

namespace gloamwick::farrowgate::testing {
namespace {

constexpr double Frame = 1.0 / 60.0;
constexpr double BannerWidth = 200; // the text area is 200 - 41 - 38 = 121 points wide

class NoticeBannerTest : public FarrowgateTest {
  public:
    void SetUp() override {
        FarrowgateTest::SetUp();
        rootView->setFrame({0, 0, BannerWidth, 400});
    }

    // Must come before ShowBanner, since showing the banner already sends the first request.
    void Serve(const std::string& time, const std::string& notices) {
        server.reply(FGWMarqueeView::TimePath, {200, time, "text/plain"});
        server.reply(FGWMarqueeView::NoticesPath, {200, notices});
    }

    // Relies on showMarquee adding the banner as the last subview of rootView; the result is null
    // if that view is of another type.
    std::shared_ptr<FGWMarqueeView> ShowBanner() {
        FGWSDKFramework().showMarquee(rootView, "sku-9");
        return std::dynamic_pointer_cast<FGWMarqueeView>(rootView->subviews().back());
    }

    static std::optional<std::string> StoredTime() {
        return native::NSUserDefaults::standardUserDefaults().stringForKey(FGWMarqueeView::TimestampKey);
    }

    // The request target as the server sees it, with the time the banner is expected to send.
    static std::string NoticesTarget(const std::string& time) {
        return std::string(FGWMarqueeView::NoticesPath) + "?time=" + time + "&sku=sku-9";
    }

    static void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            native::RunLoop::main().tick(Frame);
    }
};

// Each request takes two steps: wait until the session is idle, then drain the queue so that the
// reply is handled. Stopping between the two steps of the second request shows that the time is
// not stored when the notices reach the device, only when they are handled. The line break after
// the served time must not end up in the query.
TEST_F(NoticeBannerTest, FirstRunAsksWithTheNewTimeAndKeepsItOnlyOnceTheNoticesArrived) {
    Serve("1700000100\n", R"([{"notice":"A"}])");
    const auto banner = ShowBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->frame(), (native::Rect{0, 90, BannerWidth, 30}));

    ASSERT_TRUE(native::URLSession::sharedSession().waitUntilIdle(5s));
    engine::MainThreadQueue::Drain(); // the time reply: the notices request goes out
    ASSERT_TRUE(native::URLSession::sharedSession().waitUntilIdle(5s));
    EXPECT_FALSE(StoredTime().has_value()); // the notices reply waits for the main thread
    EXPECT_TRUE(banner->subviews().empty());
    engine::MainThreadQueue::Drain();

    EXPECT_EQ(server.targets(),
              (std::vector<std::string>{FGWMarqueeView::TimePath, NoticesTarget("1700000100")}));
    EXPECT_EQ(StoredTime(), "1700000100");
    EXPECT_EQ(banner->marqueeTextArray(), std::vector<std::string>{"A"});
}

// The first run has no stored time and sends the one just served, 1700000100, then keeps it. The
// second is served 1700000200 but asks with the kept 1700000100, and only then stores the new one.
TEST_F(NoticeBannerTest, LaterRunAsksWithTheTimeOfThePreviousRun) {
    // Two runs of the game over the same defaults file.
    native::NSUserDefaults::standardUserDefaults().setStore(
        std::make_unique<native::FileUserDefaultsStore>(temp));
    Serve("1700000100", "[]");
    ShowBanner();
    Settle();

    // A fresh store over the same folder drops whatever the first held in memory, so the time has
    // to come from the file.
    native::NSUserDefaults::standardUserDefaults().setStore(
        std::make_unique<native::FileUserDefaultsStore>(temp));
    Serve("1700000200", "[]");
    ShowBanner();
    Settle();

    EXPECT_EQ(server.targets().back(), NoticesTarget("1700000100"));
    EXPECT_EQ(StoredTime(), "1700000200");
}

// What goes wrong, what the log says, and whether the notices were still asked for.
struct NoticeFailure {
    const char* name;
    CannedReply time;
    CannedReply notices;
    const char* logged;
    // False where the time reply itself is refused: without a valid time the second request is not
    // sent.
    bool noticesAsked = true;
};

// Test names show the case.
void PrintTo(const NoticeFailure& c, std::ostream* out) {
    *out << c.name;
}

// The time cases break one rule each: the status, digits only (two are the letter O), the length
// (21 digits), an empty text, and a text that would add a second sku to the query. NoticesHuge is
// valid JSON of 300 * 1024 + 2 = 307202 bytes, so only its size, above 262144, can be the reason
// for refusing it.
const NoticeFailure NoticeFailures[] = {
    {"TimeServerError", {500, "1700000300"}, {200, "[]"}, "timestamp is error.[", false},
    {"TimeNotDigits", {200, "17000OO300"}, {200, "[]"}, "timestamp is error.[", false},
    {"TimeTooLong", {200, std::string(21, '7')}, {200, "[]"}, "timestamp is error.[", false},
    {"TimeEmpty", {200, ""}, {200, "[]"}, "timestamp is error.[", false},
    {"TimeInjectsAQuery", {200, "1&sku=other"}, {200, "[]"}, "timestamp is error.[", false},
    {"NoticesServerError", {200, "1700000300"}, {500, "[]"}, "notice request failed (HTTP status 500)"},
    {"NoticesObject", {200, "1700000300"}, {200, R"({"notice":"A"})"}, "An error [data not array!]."},
    {"NoticesNotJson",
     {200, "1700000300"},
     {200, "[{notice"},
     "An error happened while deserializing the JSON data."},
    {"NoticesHuge",
     {200, "1700000300"},
     {200, "[" + std::string(300 * 1024, ' ') + "]"},
     "notice request failed (reply larger than 262144 bytes)"},
};

// Parameters come through WithParamInterface because NoticeBannerTest already brings the test base
// class; TestWithParam would add a second one.
class NoticeFailureTest : public NoticeBannerTest, public ::testing::WithParamInterface<NoticeFailure> {};

TEST_P(NoticeFailureTest, KeepsTheStoredTimeAndLeavesTheBannerEmpty) {
    const NoticeFailure& failure = GetParam();
    // A time from an earlier run, different from the one served, so that a wrong overwrite would
    // show.
    native::NSUserDefaults::standardUserDefaults().setObject("1600000000", FGWMarqueeView::TimestampKey);
    server.reply(FGWMarqueeView::TimePath, failure.time);
    server.reply(FGWMarqueeView::NoticesPath, failure.notices);

    const auto banner = ShowBanner();
    Settle();

    EXPECT_EQ(LinesContaining(failure.logged), 1) << JoinedLines();
    EXPECT_EQ(StoredTime(), "1600000000");
    EXPECT_EQ(server.count(FGWMarqueeView::NoticesPath), failure.noticesAsked ? 1 : 0);
    EXPECT_TRUE(banner->subviews().empty());
    // A failure does not fold the banner: it stays in rootView, empty and still.
    EXPECT_FALSE(banner->isScrolling());
    EXPECT_EQ(banner->superview(), rootView);
}

INSTANTIATE_TEST_SUITE_P(Replies, NoticeFailureTest, ::testing::ValuesIn(NoticeFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Entries that are no object, or whose "notice" is missing or not a text, are skipped without
// spoiling the rest, so five entries leave "A" and "BB".
TEST_F(NoticeBannerTest, RunsEachNoticeThreeTimesThenFoldsAway) {
    Serve("1", R"([{"notice":"A"}, 5, {"notice":7}, {"other":"x"}, {"notice":"BB"}])");
    const auto banner = ShowBanner();
    Settle();
    ASSERT_EQ(banner->marqueeTextArray(), (std::vector<std::string>{"A", "BB"}));
    const auto label = banner->marqueeLabel();
    ASSERT_NE(label, nullptr);

    // The text starts just outside the right edge of the text area and moves one point per tick.
    EXPECT_EQ(label->x(), 121);
    EXPECT_EQ(label->centerY(), 15);
    Tick();
    EXPECT_EQ(label->x(), 120);

    std::vector<std::string> runs{label->text()};
    // The text moves left on each tick, so a jump to the right marks the start of a new run. The
    // last run ends with scrolling switched off and is not counted as another. The bound of 5000
    // keeps a banner that never stops from hanging the test.
    for (int i = 0; i < 5000 && banner->isScrolling(); ++i) {
        const double before = label->x();
        Tick();
        if (label->x() > before && banner->isScrolling()) runs.push_back(label->text());
    }
    EXPECT_EQ(runs, (std::vector<std::string>{"A", "A", "A", "BB", "BB", "BB"}));
    ASSERT_FALSE(banner->isScrolling());
    EXPECT_EQ(native::RunLoop::main().displayLinkCount(), 0);

    // Folding: the height goes to 0 over one second, then the banner leaves its parent.
    EXPECT_EQ(banner->height(), 0);
    Tick(30);
    EXPECT_GT(banner->presentationFrame().height, 0);
    EXPECT_LT(banner->presentationFrame().height, 30);
    EXPECT_EQ(banner->superview(), rootView);
    Tick(31);
    EXPECT_EQ(banner->superview(), nullptr);
}

// An empty list is a valid answer, unlike the failures above: all the views are built, the label
// stays without text, and the first tick finds nothing to run and starts the fold. The order of
// the subviews, icon, close button, text area, is fixed here, and the closing test depends on it.
TEST_F(NoticeBannerTest, EmptyNoticesBuildTheBannerAndFoldAtTheFirstTick) {
    Serve("1", "[]");
    const auto banner = ShowBanner();
    Settle();

    EXPECT_EQ(banner->backgroundColor(), native::UIColor::colorWithHexString("fff4d8"));
    EXPECT_TRUE(banner->clipsToBounds());
    ASSERT_EQ(banner->subviews().size(), 3u);
    const auto icon = std::dynamic_pointer_cast<native::UIImageView>(banner->subviews()[0]);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->frame(), (native::Rect{13, 9, 16, 12}));
    EXPECT_EQ(icon->image()->name(), "volume-marquee");
    const auto close = std::dynamic_pointer_cast<native::UIButton>(banner->subviews()[1]);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->frame(), (native::Rect{BannerWidth - 33, 0, 30, 30}));
    EXPECT_EQ(close->normalImage()->name(), "close-marquee");
    EXPECT_EQ(close->imageEdgeInsets(), (native::EdgeInsets{9, 9, 9, 9}));
    const auto& container = banner->subviews()[2];
    EXPECT_EQ(container->frame(), (native::Rect{41, 0, 121, 30}));
    EXPECT_TRUE(container->clipsToBounds());
    EXPECT_EQ(banner->marqueeLabel()->superview(), container);
    EXPECT_EQ(banner->marqueeLabel()->textColor(), native::UIColor::colorWithHexString("ff6666"));
    EXPECT_EQ(banner->marqueeLabel()->fontSize(), 13);
    EXPECT_EQ(banner->marqueeLabel()->text(), "");

    EXPECT_TRUE(banner->isScrolling());
    Tick();
    EXPECT_FALSE(banner->isScrolling());
    Tick(61);
    EXPECT_EQ(banner->superview(), nullptr);
}

// Closing in the middle of a run must not wait for the remaining ones. The label then stays where
// it was while the banner folds in the same one second as after a normal end.
TEST_F(NoticeBannerTest, CloseDuringTheSecondRunStopsAtOnceAndFolds) {
    Serve("1", R"([{"notice":"A"}])");
    const auto banner = ShowBanner();
    Settle();
    const auto label = banner->marqueeLabel();
    for (int i = 0; i < 1000; ++i) { // until the second run begins: the text jumps back to the right
        const double before = label->x();
        Tick();
        if (label->x() > before) break;
    }
    Tick(10);

    // Index 1 is the close button.
    std::dynamic_pointer_cast<native::UIButton>(banner->subviews()[1])->sendTouchUpInside();
    EXPECT_FALSE(banner->isScrolling());
    const double stopped = label->x();
    Tick(30);
    EXPECT_EQ(label->x(), stopped);
    EXPECT_LT(banner->presentationFrame().height, 30);
    Tick(31);
    EXPECT_EQ(banner->superview(), nullptr);
}

TEST_F(NoticeBannerTest, WithoutNoticeHostNothingIsAsked) {
    PromotionSettings settings = LoopbackSettings();
    // The changed settings have to be installed before the banner is shown, because that is when
    // it decides whether to ask.
    settings.noticeHost.clear();
    PromotionSettings::Install(settings);
    const auto banner = ShowBanner();
    Settle();
    EXPECT_TRUE(server.targets().empty());
    EXPECT_EQ(Lines(), std::vector<std::string>{"notice banner: no notice host set, no notice request"});
}

} // namespace
} // namespace gloamwick::farrowgate::testing

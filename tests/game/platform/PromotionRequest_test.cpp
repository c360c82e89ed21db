/*
 * Follows one promotion from the request to the tap on its picture, then tries replies that must
 * be refused. PromotionInit sends the request, the reply is handed to the main thread's queue, and
 * draining it fills in the view's addresses and the shared picture. Only then can show() place the
 * picture and a tap open the store link. Picture and link are judged separately, so one may be
 * kept when the other is refused. Settings have to be installed before PromotionInit, which starts
 * the request.
 */
#include "farrowgate_test_support.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWMutupushView.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWSDKFramework.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionEntryPoints.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/ImageLoader.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIApplication.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIImageView.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UITapGestureRecognizer.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLSession.h"

#include "engine/MainThreadQueue.h"

#include <functional>

namespace gloamwick::farrowgate::testing {
namespace {

constexpr const char* PicturePath = "/pictures/promo.png";
constexpr const char* StoreLink = "https://apps.store.test/app/id77?from=https://elsewhere.test/";

// The helpers are public because the arrange functions in BadReplies call them from outside the
// class.
class PromotionRequestTest : public FarrowgateTest {
  public:
    std::string PictureUrl() const { return server.origin() + PicturePath; }

    void ServePromotion(const std::string& link = StoreLink) {
        // The sides differ, 3 by 2, so that swapping width and height would be noticed.
        server.reply(PicturePath, {200, TinyPng(3, 2), "image/png"});
        server.reply(
            FGWMutupushView::RequestPath,
            {200, R"({"imgurl":")" + PictureUrl() + R"(","downloadurl":")" + link + R"(","rank":1})"});
    }

    // Static so that it can be handed to DrainUntil as a plain function. The picture is shared by
    // all views, so this says nothing about which view's request brought it.
    static bool HasPicture() { return FGWMutupushView::sharedPicture() != nullptr; }

    bool CacheIsEmpty() const {
        // A folder that does not exist counts as empty. The order matters, since is_empty throws
        // for a missing path.
        return !std::filesystem::exists(cacheFolder) || std::filesystem::is_empty(cacheFolder);
    }

    // Has to return void, because the ASSERT macros leave the function with a bare return. A
    // failure here ends only the helper, and the calling test carries on.
    static void TapPicture(FGWMutupushView& view) {
        ASSERT_FALSE(view.subviews().empty());
        ASSERT_FALSE(view.subviews().back()->gestureRecognizers().empty());
        view.subviews().back()->gestureRecognizers().front()->recognize();
    }
};

TEST_F(PromotionRequestTest, GoodReplyReachesTheViewOnTheMainThreadAndThePictureIsCached) {
    ServePromotion();
    PromotionInit("any text");

    const auto view = FGWSDKFramework::promotionView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->superview(), rootView);
    // The view is attached at once but has no size until show() gives it one.
    EXPECT_EQ(view->frame(), (native::Rect{}));
    // The number comes from the installed settings; the text passed to PromotionInit plays no part
    // in it.
    EXPECT_EQ(view->sku, "1234");

    // The reply has arrived on the URL-loading thread, but the view hears of it only on the main thread.
    ASSERT_TRUE(native::URLSession::sharedSession().waitUntilIdle(5s));
    // Waiting for the session does not run the queue, so the finished reply must still be waiting
    // there and the view must be unchanged.
    EXPECT_GE(engine::MainThreadQueue::Pending(), 1);
    EXPECT_TRUE(view->adsImagePath.empty());
    ASSERT_TRUE(DrainUntil(HasPicture)) << JoinedLines();

    EXPECT_EQ(server.targets().front(), std::string(FGWMutupushView::RequestPath) + "?sku=1234");
    EXPECT_EQ(view->adsImagePath, PictureUrl());
    EXPECT_EQ(view->adsAppstroePath, StoreLink);
    EXPECT_EQ(FGWMutupushView::sharedPicture()->width(), 3);
    EXPECT_EQ(FGWMutupushView::sharedPicture()->height(), 2);
    EXPECT_TRUE(std::filesystem::exists(native::ImageLoader::cacheFile(cacheFolder, PictureUrl())));

    // Shown twice: one picture, the second replacing the first.
    EXPECT_TRUE(view->show(10, 20));
    EXPECT_TRUE(view->show(10, 20));
    // show() takes only the position, and the view gives itself 150 by 150. The picture inside
    // starts at 0, 0 because its frame is relative to the view.
    EXPECT_EQ(view->frame(), (native::Rect{10, 20, 150, 150}));
    ASSERT_EQ(view->subviews().size(), 1u);
    const auto picture = std::dynamic_pointer_cast<native::UIImageView>(view->subviews().front());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->image(), FGWMutupushView::sharedPicture());
    EXPECT_EQ(picture->contentMode(), native::UIViewContentMode::ScaleAspectFit);
    EXPECT_EQ(picture->frame(), (native::Rect{0, 0, 150, 150}));

    // Only the scheme in front becomes the store's own.
    TapPicture(*view);
    EXPECT_EQ(native::UIApplication::sharedApplication().openedURLs(),
              std::vector<std::string>{"itms-apps://apps.store.test/app/id77?from=https://elsewhere.test/"});

    // A later run finds the picture in the cache folder and does not download it again.
    native::ImageLoader::sharedLoader().clearMemory();
    // Both copies in memory must go, the loader's and the shared one. With the shared picture
    // still set, HasPicture would be true at once and the wait below would prove nothing.
    FGWMutupushView::resetSharedPicture();
    PromotionInit("any text");
    ASSERT_TRUE(DrainUntil(HasPicture)) << JoinedLines();
    // The second run asks for the promotion again, as the reply itself is not cached, but takes
    // the picture from the folder.
    EXPECT_EQ(server.count(FGWMutupushView::RequestPath), 2);
    EXPECT_EQ(server.count(PicturePath), 1);
}

// Unencoded, the & would begin a second parameter and the # would cut the query off. The server
// must decode the value back to the very same text.
TEST_F(PromotionRequestTest, CatalogueNumberIsPercentEncodedInTheQuery) {
    ServePromotion();
    const auto view = FGWMutupushView::initWithFrame({}, "12 3&x=y#");
    Settle();
    ASSERT_FALSE(server.targets().empty());
    EXPECT_EQ(server.targets().front(), std::string(FGWMutupushView::RequestPath) + "?sku=12%203%26x%3Dy%23");
    EXPECT_EQ(server.lastQuery(FGWMutupushView::RequestPath),
              (std::map<std::string, std::string>{{"sku", "12 3&x=y#"}}));
}

TEST_F(PromotionRequestTest, WithoutHostOrCatalogueNumberNothingIsAsked) {
    PromotionSettings settings = LoopbackSettings();
    settings.promotionHost.clear();
    PromotionSettings::Install(settings);
    PromotionInit("");
    // Starts again from full settings, so that only the catalogue number is missing in the second
    // half and each call logs one line for one reason.
    settings = LoopbackSettings();
    settings.catalogueNumber.clear();
    PromotionSettings::Install(settings);
    PromotionInit("");
    Settle();

    EXPECT_TRUE(server.targets().empty());
    EXPECT_EQ(LinesContaining("no promotion host set, no promotion request"), 1) << JoinedLines();
    EXPECT_EQ(LinesContaining("no catalogue number set, no promotion request"), 1) << JoinedLines();
    EXPECT_EQ(Lines().size(), 2u) << JoinedLines();
}

// A reply that must not be believed: what the server does, what the device log says (once), and
// whether the picture or the store link is kept all the same.
struct BadReply {
    const char* name;
    // Gets the settings before they are installed, so a case may change the server, the settings
    // or both.
    std::function<void(PromotionRequestTest&, LoopbackServer&, PromotionSettings&)> arrange;
    // A fragment to look for in the log lines, so a message may be cut off where the rest can
    // vary.
    const char* logged;
    bool pictureKept = false;
    bool linkKept = false;
};

// The texts go in without escaping, so they must not contain quotes or backslashes.
std::string PromotionReply(const std::string& picture, const std::string& link) {
    return R"({"imgurl":")" + picture + R"(","downloadurl":")" + link + R"("})";
}

// Test names show the case.
void PrintTo(const BadReply& c, std::ostream* out) {
    *out << c.name;
}

// The cases run from a failed connection through bad replies and bad pictures to bad store links.
// NotFound arranges nothing: the server answers 404 for a path that was given no reply.
const BadReply BadReplies[] = {
    {"ConnectionRefused",
     [](auto&, auto&, PromotionSettings& s) {
         s.promotionHost = "http://127.0.0.1:" + std::to_string(DeadPort());
     },
     "promotion request failed ("},
    {"Timeout",
     [](auto&, LoopbackServer& server, PromotionSettings& s) {
         // The reply is delayed by 3000 ms against a limit of 300 ms, a margin wide enough for a
         // slow machine.
         server.reply(FGWMutupushView::RequestPath, {200, "{}", "application/json", 3000ms});
         s.requestTimeout = 300ms;
     },
     "promotion request failed (Timeout"},
    {"NotFound", [](auto&, auto&, auto&) {}, "promotion request failed (HTTP status 404)"},
    {"ServerError",
     [](auto&, LoopbackServer& server, auto&) {
         server.reply(FGWMutupushView::RequestPath, {500, "{}"});
     },
     "promotion request failed (HTTP status 500)"},
    {"EmptyBody",
     [](auto&, LoopbackServer& server, auto&) {
         server.reply(FGWMutupushView::RequestPath, {200, ""});
     },
     "An error happened while deserializing the JSON data."},
    {"InvalidJson",
     [](auto&, LoopbackServer& server, auto&) {
         server.reply(FGWMutupushView::RequestPath, {200, R"({"imgurl": )"});
     },
     "An error happened while deserializing the JSON data."},
    {"JsonArray",
     [](PromotionRequestTest& t, LoopbackServer& server, auto&) {
         // The object inside is a good reply, so the array around it is the only reason to refuse
         // it.
         server.reply(FGWMutupushView::RequestPath,
                      {200, "[" + PromotionReply(t.PictureUrl(), StoreLink) + "]"});
     },
     "promotion reply refused, not a JSON object"},
    {"FieldsOfTheWrongKind",
     [](auto&, LoopbackServer& server, auto&) {
         // A number and an array in place of texts count as missing, not as broken JSON, so the
         // complaint is about the picture address.
         server.reply(FGWMutupushView::RequestPath, {200, R"({"imgurl":5,"downloadurl":["x"]})"});
     },
     "the reply gave no usable picture address"},
    {"HugeBody",
     [](auto&, LoopbackServer& server, auto&) {
         // 300 * 1024 letters are 307200 bytes, above the limit of 262144, while the JSON itself
         // is well formed.
         server.reply(FGWMutupushView::RequestPath,
                      {200, R"({"imgurl":")" + std::string(300 * 1024, 'a') + R"("})"});
     },
     "promotion request failed (reply larger than 262144 bytes)"},
    {"PictureNotAnImage",
     [](PromotionRequestTest& t, LoopbackServer& server, auto&) {
         // The content type claims a PNG, so the refusal has to come from the bytes themselves.
         server.reply(PicturePath, {200, "<html>no picture here</html>", "image/png"});
         server.reply(FGWMutupushView::RequestPath, {200, PromotionReply(t.PictureUrl(), StoreLink)});
     },
     "promotion picture not loaded (not an image", false, true},
    {"PictureTooLarge",
     [](PromotionRequestTest& t, LoopbackServer& server, auto&) {
         // A real picture comes first and 4194304 further bytes follow, so the size passes the
         // limit by no more than the picture's own length.
         server.reply(PicturePath, {200, TinyPng() + std::string(4 * 1024 * 1024, 'x'), "image/png"});
         server.reply(FGWMutupushView::RequestPath, {200, PromotionReply(t.PictureUrl(), StoreLink)});
     },
     "promotion picture not loaded (reply larger than 4194304 bytes)", false, true},
    {"PictureRedirectedToAFile",
     [](PromotionRequestTest& t, LoopbackServer& server, auto&) {
         // The first address is a good http one, so the file address appears only when the
         // redirect is followed. The store link is kept.
         server.reply(PicturePath, {302, "", "text/plain", 0ms, "file:///etc/hostname"});
         server.reply(FGWMutupushView::RequestPath, {200, PromotionReply(t.PictureUrl(), StoreLink)});
     },
     "promotion picture not loaded (", false, true},
    {"PictureAddressOfAnotherScheme",
     [](auto&, LoopbackServer& server, auto&) {
         server.reply(FGWMutupushView::RequestPath, {200, PromotionReply("file:///etc/hostname", StoreLink)});
     },
     "promotion picture address refused, not an http or https address", false, true},
    {"StoreLinkToAnotherHost",
     [](PromotionRequestTest& t, auto&, auto&) {
         // The host begins with the store's name but goes on, so comparing only the beginning
         // would wrongly accept it.
         t.ServePromotion("https://apps.store.test.elsewhere.test/app/id77");
     },
     "promotion store link refused", true, false},
    {"StoreLinkWithUserInfoTrick",
     [](PromotionRequestTest& t, auto&, auto&) {
         // What stands before the @ is user information; the host is elsewhere.test.
         t.ServePromotion("https://apps.store.test@elsewhere.test/app/id77");
     },
     "promotion store link refused", true, false},
    {"StoreLinkOverPlainHttp",
     [](PromotionRequestTest& t, auto&, auto&) { t.ServePromotion("http://apps.store.test/app/id77"); },
     "promotion store link refused", true, false},
};

class PromotionBadReplyTest : public PromotionRequestTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(PromotionBadReplyTest, IsLoggedOnceAndKeepsNothing) {
    const BadReply& bad = GetParam();
    PromotionSettings settings = LoopbackSettings();
    // Must run before Install, because it edits the local settings that are installed next.
    bad.arrange(*this, server, settings);
    PromotionSettings::Install(settings);

    PromotionInit("");
    Settle();

    EXPECT_EQ(LinesContaining(bad.logged), 1) << JoinedLines();
    const auto view = FGWSDKFramework::promotionView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(HasPicture(), bad.pictureKept);
    // The cache folder must agree with the memory: a picture that was refused leaves no file
    // behind.
    EXPECT_EQ(CacheIsEmpty(), !bad.pictureKept);
    EXPECT_EQ(!view->adsAppstroePath.empty(), bad.linkKept);
    if (bad.pictureKept) {
        // Each case that keeps its picture has lost its link, so this tap must open nothing, as
        // checked below.
        ASSERT_TRUE(view->show(0, 0));
        TapPicture(*view);
    } else {
        EXPECT_FALSE(view->show(0, 0));
        EXPECT_TRUE(view->subviews().empty());
    }
    EXPECT_TRUE(native::UIApplication::sharedApplication().openedURLs().empty());

    // The SDK goes on working: a good reply afterwards is taken.
    PromotionSettings::Install(LoopbackSettings());
    ServePromotion();
    PromotionInit("");
    EXPECT_TRUE(DrainUntil([] {
        const auto next = FGWSDKFramework::promotionView();
        // HasPicture may already be true from the bad reply, so the new view's link is checked as
        // well to show that the good one was taken.
        return HasPicture() && next && next->adsAppstroePath == StoreLink;
    })) << JoinedLines();
}

// GoogleTest needs unique names of letters and digits here, which limits what BadReply::name may
// hold.
INSTANTIATE_TEST_SUITE_P(Replies, PromotionBadReplyTest, ::testing::ValuesIn(BadReplies),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gloamwick::farrowgate::testing

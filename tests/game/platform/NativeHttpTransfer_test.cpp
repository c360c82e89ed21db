// The SDK's transfers: a redirect never takes a request from https into the clear.
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/HttpTransfer.h"
#include "tests/game/platform/farrowgate_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace gloamwick::farrowgate::testing {
namespace {

using native::HttpTransfer;

// The schemes a redirect may use follow from the scheme of the request's own address, compared
// without regard to case. A plain http request may still move up to https.
TEST(HttpTransfer, ARedirectFromHttpsMayLeadOnlyToHttps) {
    EXPECT_STREQ(HttpTransfer::RedirectProtocols("https://promo.example.test/notices"), "https");
    EXPECT_STREQ(HttpTransfer::RedirectProtocols("HTTPS://promo.example.test/notices"), "https");
    EXPECT_STREQ(HttpTransfer::RedirectProtocols("http://promo.example.test/notices"), "http,https");
}

TEST_F(FarrowgateTest, ARedirectBetweenPlainAddressesIsFollowed) {
    // The last field is the address the 302 leads to. It is relative, so it must be resolved
    // against the server's origin.
    server.reply("/old", {302, "", "text/plain", {}, "/new"});
    server.reply("/new", {200, "[]"});
    native::URLRequest request;
    request.url = server.origin() + "/old";
    // Stays false throughout, so the transfer runs to its end and perform returns the reply of
    // /new, not the 302.
    const std::atomic<bool> cancel{false};
    const native::URLResponse response = HttpTransfer::perform(request, cancel);
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.body, "[]");
}

} // namespace
} // namespace gloamwick::farrowgate::testing

#pragma once
// Helpers of the promotion SDK tests: a loopback HTTP server the test starts and stops itself,
// a tiny PNG, main-thread draining and a fixture that gives each test a clean SDK.
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/DeviceLog.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace gloamwick::farrowgate::testing {

using namespace std::chrono_literals;

struct CannedReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // The server waits this long before it answers (for time-outs).
    std::chrono::milliseconds delay{0};
    // Sent as a Location header (for redirects).
    std::string location;
};

// An HTTP server on 127.0.0.1 at a free port, answering GETs with canned replies by path (404 for a
// path without one) and recording every request it gets.
class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void reply(const std::string& path, CannedReply reply);
    // Request targets as sent ("/path?query"), in the order they came.
    std::vector<std::string> targets() const;
    int count(const std::string& path) const;
    // The decoded query of the last request for the path.
    std::map<std::string, std::string> lastQuery(const std::string& path) const;

    void stop();

  private:
    struct State;
    std::shared_ptr<State> state_;
    int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens (a server was there a moment ago).
int DeadPort();

// A PNG of the given size, encoded here.
std::string TinyPng(int width = 2, int height = 2);

// Runs the main-thread queue until `done` holds; false when the limit ran out first.
bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s);
// Waits until the URL-loading queue is idle and everything it posted has run, repeatedly, so that
// follow-up requests made by replies are settled too.
void Settle();

class FarrowgateTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Settings that point both servers at the loopback server, with short time-outs and a cache folder
    // inside this test's temporary folder.
    PromotionSettings LoopbackSettings() const;

    std::vector<std::string> Lines() const;
    int LinesContaining(std::string_view text) const;
    std::string JoinedLines() const;

    LoopbackServer server;
    std::filesystem::path temp;
    std::filesystem::path cacheFolder; // where the pictures go: LoopbackSettings().cacheFolder / "promotion"
    std::shared_ptr<native::UIView> rootView;

  private:
    mutable std::mutex linesMutex_;
    std::vector<std::string> lines_;
    native::DeviceLog::Sink previousSink_;
};

} // namespace gloamwick::farrowgate::testing

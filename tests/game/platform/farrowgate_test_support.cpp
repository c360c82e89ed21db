/*
 * Lets tests run the promotion SDK against an HTTP server in their own process and puts the SDK's
 * shared state back between tests. The server answers on its own threads from a State that the
 * test fills and reads under the same mutex. The fixture points the installed settings at that
 * server, gathers device log lines through a sink and sets up a fresh window. Work posted to the
 * main-thread queue runs when a test drains it, through DrainUntil for one condition or Settle for
 * everything outstanding.
 */
#include "farrowgate_test_support.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWMutupushView.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWSDKFramework.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/ImageLoader.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/NSUserDefaults.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/RunLoop.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIApplication.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIScreen.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLSession.h"

#include "engine/MainThreadQueue.h"

#include <httplib.h>

#include <stb_image_write.h>

#include <atomic>
#include <condition_variable>
#include <thread>
#include <unistd.h>

namespace gloamwick::farrowgate::testing {

// Shared by the test and the threads that handle requests: stopped, replies, targets and queries
// are touched only with mutex held.
struct LoopbackServer::State {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::map<std::string, CannedReply> replies;
    std::vector<std::string> targets;
    std::map<std::string, std::map<std::string, std::string>> queries;
};

LoopbackServer::LoopbackServer() : state_(std::make_shared<State>()) {
    // The handlers capture a raw pointer, because a shared_ptr stored inside state->server would
    // make State own itself and never be freed. The pointer stays good because the destructor
    // joins the listening thread before state_ is released.
    State* state = state_.get();
    // One request per connection: it is closed after the reply instead of being kept open with a
    // worker waiting on it.
    state->server.set_keep_alive_max_count(1);
    state->server.Get(".*", [state](const httplib::Request& request, httplib::Response& response) {
        CannedReply canned;
        bool known = false;
        {
            std::unique_lock lock(state->mutex);
            // Recorded before the reply is looked up, so requests that end in 404 are counted too.
            state->targets.push_back(request.target.empty() ? request.path : request.target);
            auto& query = state->queries[request.path];
            // Cleared first, or parameters of an earlier request to this path would linger. When a
            // parameter is repeated, the last value stays.
            query.clear();
            for (const auto& [key, value] : request.params)
                query[key] = value;
            if (auto found = state->replies.find(request.path); found != state->replies.end()) {
                canned = found->second;
                known = true;
            }
            // wait_for gives up the lock while it waits, so other requests and the test's own
            // calls go on during the delay. The predicate ends the wait early on stop(), even if
            // stopped was set before the wait began. The reply was copied above, so a reply() made
            // meanwhile doesn't change this answer.
            if (canned.delay.count() > 0) {
                state->stopping.wait_for(lock, canned.delay, [state] { return state->stopped; });
            }
        }
        if (!known) {
            response.status = 404;
            return;
        }
        response.status = canned.status;
        if (!canned.location.empty()) response.set_header("Location", canned.location);
        response.set_content(canned.body, canned.contentType.c_str());
    });
    port_ = state->server.bind_to_any_port("127.0.0.1");
    // Thrown before the thread starts: the destructor doesn't run for an object whose constructor
    // threw, and destroying a joinable std::thread ends the program.
    if (port_ <= 0) throw std::runtime_error("loopback server: cannot bind 127.0.0.1");
    state->thread = std::thread([state] { state->server.listen_after_bind(); });
    // Serve only once the listening thread runs; the socket already accepts connections meanwhile.
    for (int i = 0; i < 500 && !state->server.is_running(); ++i)
        std::this_thread::sleep_for(1ms);
}

LoopbackServer::~LoopbackServer() {
    stop();
}

void LoopbackServer::stop() {
    // A second call does nothing, so a test may stop the server itself and leave the destructor to
    // call this again.
    if (!state_->thread.joinable()) return;
    {
        std::lock_guard lock(state_->mutex);
        // The flag is set and the waiters woken before the join; otherwise a delayed reply would
        // hold up the shutdown for the rest of its delay.
        state_->stopped = true;
    }
    state_->stopping.notify_all();
    state_->server.stop();
    state_->thread.join();
}

void LoopbackServer::reply(const std::string& path, CannedReply reply) {
    std::lock_guard lock(state_->mutex);
    state_->replies[path] = std::move(reply);
}

std::vector<std::string> LoopbackServer::targets() const {
    std::lock_guard lock(state_->mutex);
    return state_->targets;
}

int LoopbackServer::count(const std::string& path) const {
    std::lock_guard lock(state_->mutex);
    int n = 0;
    for (const auto& target : state_->targets) {
        // The question mark keeps longer paths out: "/a" counts "/a" and "/a?x=1", but not "/ab".
        if (target == path || target.rfind(path + "?", 0) == 0) ++n;
    }
    return n;
}

std::map<std::string, std::string> LoopbackServer::lastQuery(const std::string& path) const {
    std::lock_guard lock(state_->mutex);
    const auto found = state_->queries.find(path);
    return found == state_->queries.end() ? std::map<std::string, std::string>{} : found->second;
}

int DeadPort() {
    LoopbackServer gone;
    const int port = gone.port();
    gone.stop();
    return port;
}

std::string TinyPng(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4));
    // Each byte is i * 37 modulo 256, so byte 7 is 259 - 256 = 3: varied, yet the same on every
    // run.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 37);
    std::string png;
    // The encoder hands its output to the callback along with the context pointer, here &png. The
    // last argument is the length of a row in bytes, four per pixel.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &png, width, height, 4, pixels.data(), width * 4);
    return png;
}

bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Draining and testing come before the clock is looked at, so even a limit of zero gives
        // one full try.
        engine::MainThreadQueue::Drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(2ms);
    }
}

void Settle() {
    for (int round = 0; round < 100; ++round) {
        native::URLSession::sharedSession().waitUntilIdle(10s);
        // A finished request may post work, and that work may start another request. A round
        // therefore counts as settled only if it ran nothing, left nothing queued and finds the
        // session still idle; the wait of 0 ms is just a check. The loop ends after 100 rounds in
        // either case.
        if (engine::MainThreadQueue::Drain() == 0 && engine::MainThreadQueue::Pending() == 0 &&
            native::URLSession::sharedSession().waitUntilIdle(0ms)) {
            return;
        }
    }
}

void FarrowgateTest::SetUp() {
    static std::atomic<int> counter{0};
    // The process id separates parallel test processes and the counter separates tests within one;
    // a folder left by an earlier process with the same id is emptied first.
    temp = std::filesystem::temp_directory_path() /
           ("farrowgate-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(temp);
    std::filesystem::create_directories(temp);
    cacheFolder = temp / "cache" / "promotion";

    previousSink_ = native::DeviceLog::SetSink([this](const std::string& line) {
        // The lock allows lines to arrive from other threads while a test is reading them.
        std::lock_guard lock(linesMutex_);
        lines_.push_back(line);
    });

    // Set before the window is made, since the window takes its size from these bounds.
    native::UIScreen::mainScreen().setBounds({0, 0, 414, 736});
    auto window = std::make_shared<native::UIWindow>(native::UIScreen::mainScreen().bounds());
    auto root = std::make_shared<native::UIViewController>();
    rootView = root->view();
    window->setRootViewController(root);
    native::UIApplication::sharedApplication().setKeyWindow(window);
    native::NSUserDefaults::standardUserDefaults().setStore(nullptr);
    PromotionSettings::Install(LoopbackSettings());
}

void FarrowgateTest::TearDown() {
    // Must come first: a reply still on its way could otherwise run after the resets below and
    // leave its traces for the next test.
    Settle();
    FGWSDKFramework::resetSharedState();
    FGWMutupushView::resetSharedPicture();
    native::ImageLoader::sharedLoader().clearMemory();
    native::RunLoop::main().reset();
    native::UIApplication::sharedApplication().setKeyWindow(nullptr);
    native::UIApplication::sharedApplication().clearOpenedURLs();
    native::NSUserDefaults::standardUserDefaults().setStore(nullptr);
    // Replaces the settings that name this test's server and temporary folder, both of which are
    // about to go.
    PromotionSettings empty;
    empty.cacheFolder.clear();
    PromotionSettings::Install(empty);
    native::UIScreen::mainScreen().setBounds({0, 0, 414, 736});
    // The sink installed in SetUp captures this, so it has to be replaced before the fixture is
    // destroyed.
    native::DeviceLog::SetSink(std::move(previousSink_));
    std::error_code error;
    // The overload with an error_code doesn't throw, so a folder that can't be removed doesn't
    // fail the test.
    std::filesystem::remove_all(temp, error);
}

PromotionSettings FarrowgateTest::LoopbackSettings() const {
    PromotionSettings settings;
    settings.promotionHost = server.origin();
    settings.noticeHost = server.origin();
    settings.catalogueNumber = "1234";
    settings.storeHosts = {"apps.store.test"};
    settings.cacheFolder = temp / "cache";
    settings.connectTimeout = 2s;
    settings.requestTimeout = 5s;
    return settings;
}

std::vector<std::string> FarrowgateTest::Lines() const {
    // The copy is made under the lock, so LinesContaining and JoinedLines can walk it without
    // holding the mutex.
    std::lock_guard lock(linesMutex_);
    return lines_;
}

int FarrowgateTest::LinesContaining(std::string_view text) const {
    int n = 0;
    for (const auto& line : Lines()) {
        if (line.find(text) != std::string::npos) ++n;
    }
    return n;
}

std::string FarrowgateTest::JoinedLines() const {
    std::string all;
    for (const auto& line : Lines())
        all += line + "\n";
    return all;
}

} // namespace gloamwick::farrowgate::testing

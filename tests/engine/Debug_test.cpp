/*
 * Log lines go through the static Debug calls, and a LogCapture alive at that moment records them,
 * so each test makes its capture first, logs, then reads the lines back. Lines are checked by
 * type, exact text, substring and count. The console level is shared static state that filters
 * what reaches stderr but not what a capture holds, which is why the fixture resets it after each
 * test. The last test logs from several threads while the main thread keeps counting.
 */
#include "engine/Debug.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace gameplay_fixture {
// Stands in for the engine's own null-reference error: the line must show the bare class name.
struct NullReferenceException : std::runtime_error {
    using std::runtime_error::runtime_error;
};
} // namespace gameplay_fixture

namespace {

using engine::Debug;
using engine::LogCapture;
using engine::LogType;

// Keeps a test's console-level change from leaking into the next test.
class DebugLog : public ::testing::Test {
  protected:
    void TearDown() override { Debug::SetConsoleLevel(LogType::Log); }
};

TEST_F(DebugLog, CapturesEveryLevelInOrder) {
    LogCapture capture;
    Debug::Log("guard spawned");
    Debug::LogWarning("stain missing sprite");
    Debug::LogError("save failed");
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].type, LogType::Log);
    EXPECT_EQ(lines[0].text, "guard spawned");
    EXPECT_EQ(lines[1].type, LogType::Warning);
    EXPECT_EQ(lines[2].type, LogType::Error);
    EXPECT_TRUE(capture.Contains("sprite"));
    EXPECT_FALSE(capture.Contains("Sprite"));
    // Count with a text counts matching lines, not matches: "a" occurs five times in the three
    // messages, twice in the first, once in the second and twice in the third, yet the result is
    // 3.
    EXPECT_EQ(capture.Count("a"), 3);
    EXPECT_EQ(capture.Count(LogType::Error), 1);
    EXPECT_EQ(capture.Count(LogType::Exception), 0);
    capture.Clear();
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(DebugLog, ExceptionLinesNameTheBareTypeAndTheObject) {
    LogCapture capture;
    Debug::LogException(gameplay_fixture::NullReferenceException("Object reference not set"), "Guard (2)");
    try {
        throw std::out_of_range("slot 3");
    } catch (const std::exception& e) {
        Debug::LogException(e); // the dynamic type counts, not the static one
    }
    try {
        // An int has no what() to read, so the line falls back to "Exception: unknown" and still
        // carries the object name.
        throw 42;
    } catch (...) {
        Debug::LogException(std::current_exception(), "Player");
    }
    try {
        throw std::invalid_argument("bad flag");
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    // A null exception_ptr still yields a line, and with no object name given the text ends
    // without parentheses.
    Debug::LogException(std::exception_ptr{});

    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, "NullReferenceException: Object reference not set (Guard (2))");
    EXPECT_EQ(lines[1].text, "out_of_range: slot 3");
    EXPECT_EQ(lines[2].text, "Exception: unknown (Player)");
    EXPECT_EQ(lines[3].text, "invalid_argument: bad flag");
    EXPECT_EQ(lines[4].text, "Exception: unknown");
    EXPECT_EQ(capture.Count(LogType::Exception), 5);
}

TEST_F(DebugLog, NestedCapturesBothRecordUntilTheyEnd) {
    LogCapture outer;
    Debug::Log("before");
    {
        LogCapture inner;
        Debug::Log("during");
        EXPECT_EQ(inner.lines().size(), 1u);
        EXPECT_FALSE(inner.Contains("before"));
    }
    // The inner capture ended at the brace above, so this line reaches the outer one alone, which
    // then holds "before", "during" and "after".
    Debug::Log("after");
    EXPECT_EQ(outer.lines().size(), 3u);
}

TEST_F(DebugLog, ConsoleLevelSilencesPlainLogsButCaptureStillRecords) {
    LogCapture capture;
    Debug::SetConsoleLevel(LogType::Warning);
    EXPECT_EQ(Debug::consoleLevel(), LogType::Warning);
    ::testing::internal::CaptureStderr();
    Debug::Log("quiet footstep");
    Debug::LogWarning("loud alarm");
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(console.find("quiet footstep"), std::string::npos) << console;
    EXPECT_NE(console.find("loud alarm"), std::string::npos) << console;
    EXPECT_TRUE(capture.Contains("quiet footstep"));
}

TEST_F(DebugLog, WorkerThreadsLoseNoLines) {
    Debug::SetConsoleLevel(LogType::Error);
    LogCapture capture;
    // Both constants are constexpr, which lets the worker lambda read kLines without capturing it.
    // The main thread polls until 4 * 200 / 2 = 400 lines are in, so its reads overlap the writes.
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([] {
            for (int i = 0; i < kLines; ++i)
                Debug::Log("path found");
        });
    // Reading while the workers write must be safe.
    while (capture.Count("path found") < kThreads * kLines / 2)
        std::this_thread::yield();
    for (auto& worker : workers)
        worker.join();
    // The exact total of 800 can be checked only after the joins, since until then a worker may
    // still be logging.
    EXPECT_EQ(capture.Count("path found"), kThreads * kLines);
}

} // namespace

/*
 * Writes log lines either to an installed sink or, with a time stamp and process id, to standard
 * error. One mutex covers both writing and changing the sink, so lines from several threads do not
 * mix.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/DeviceLog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <unistd.h>

namespace gloamwick::farrowgate::native {
namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

DeviceLog::Sink& CurrentSink() {
    static DeviceLog::Sink sink;
    return sink;
}

std::string Stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the part within the second: 1,234,567 ms gives 567.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d gloamwick[%d]", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis), static_cast<int>(getpid()));
    return text;
}

} // namespace

void DeviceLog::Write(std::string_view line) {
    // Held while the sink runs, so a sink must not call Write or SetSink: the mutex is not
    // recursive.
    std::lock_guard lock(LogMutex());
    const std::string text(line);
    if (CurrentSink()) {
        CurrentSink()(text);
        return;
    }
    std::fprintf(stderr, "%s %s\n", Stamp().c_str(), text.c_str());
}

// Hands back the previous sink so the caller can restore it later. An empty sink sends lines to
// standard error again.
DeviceLog::Sink DeviceLog::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

// Makes foreign text fit for one log line. The limit counts bytes and leaves out the dots:
// "abcdef" with a limit of 4 gives "abcd...".
std::string DeviceLog::Excerpt(std::string_view text, std::size_t maxChars) {
    std::string out;
    const std::size_t shown = std::min(text.size(), maxChars);
    out.reserve(shown + 3);
    for (std::size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out.push_back(c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?');
    }
    if (text.size() > maxChars) out += "...";
    return out;
}

} // namespace gloamwick::farrowgate::native

#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace gloamwick::farrowgate::native {

// The SDK's only way of reporting trouble: one line per event, as the device log would show it.
// Lines go to stderr with a time and process stamp unless a sink is set (tests capture lines that
// way). Safe to call from any thread.
class DeviceLog {
  public:
    using Sink = std::function<void(const std::string& line)>;

    static void Write(std::string_view line);

    // Replaces the sink and returns the previous one; an empty sink means stderr.
    static Sink SetSink(Sink sink);

    // A short, printable excerpt of text that came from outside (a server reply, a link): at most
    // maxChars characters, anything outside printable ASCII shown as '?', "..." when cut.
    static std::string Excerpt(std::string_view text, std::size_t maxChars = 40);
};

} // namespace gloamwick::farrowgate::native

#pragma once
#include <functional>
#include <string_view>

namespace gloamwick {

// Where the text tables write their error lines (a lookup by a name that is no key): the engine log,
// unless a caller routes them elsewhere.
class TextTableLog {
  public:
    using Sink = std::function<void(std::string_view line)>;

    // Returns the sink that was set before, so that a caller can put it back. An empty sink goes back
    // to the engine log.
    static Sink SetSink(Sink sink);
    static void Error(std::string_view line);
};

} // namespace gloamwick

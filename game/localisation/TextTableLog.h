#pragma once
#include <functional>
#include <string_view>

namespace gloamwick {

// Where the text tables write their error lines (a lookup by a name that is no key). The tables do
// not know the engine; the localisation service points this at the engine log when it starts. Until
// then the lines go to the standard error stream.
class TextTableLog {
  public:
    using Sink = std::function<void(std::string_view line)>;

    // Returns the sink that was set before, so that a caller can put it back.
    static Sink SetSink(Sink sink);
    static void Error(std::string_view line);
};

} // namespace gloamwick

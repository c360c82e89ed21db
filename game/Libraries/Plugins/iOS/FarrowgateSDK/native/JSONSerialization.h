#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/JSONValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace gloamwick::farrowgate::native {

// The JSON reader: UTF-8 text in, a value out, or nothing when the text is not JSON.
class JSONSerialization {
  public:
    // Values nested deeper than this are refused, so a hostile text cannot exhaust the stack.
    static constexpr int MaxDepth = 64;

    // On failure `error`, when given, says what is wrong and where (line and column).
    static std::optional<JSONValue> JSONObjectWithData(std::string_view text, std::string* error = nullptr);
};

} // namespace gloamwick::farrowgate::native

#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Base64 as RFC 4648 writes it: the standard alphabet, '=' padding, no line breaks.
class Convert {
  public:
    static std::string ToBase64String(std::span<const std::uint8_t> bytes);
    static std::string ToBase64String(std::string_view bytes);
    // White space between the characters is passed over; anything else that is not Base64 (a
    // stray character, a length that is not a whole number of groups, padding in the middle)
    // throws FormatException.
    static std::vector<std::uint8_t> FromBase64String(std::string_view text);
};

} // namespace engine

/*
 * Turns a hex colour string into components from 0 to 1: the text is trimmed, upper-cased and
 * stripped of its prefix, then read as three pairs of digits.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIColor.h"

#include <cctype>
#include <string>

namespace gloamwick::farrowgate::native {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Knows upper case only, so the text must be upper-cased before it gets here.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads hex digits from the start of the pair and stops at the first other character.
int ReadHexPair(std::string_view pair) {
    int value = 0;
    for (char c : pair) {
        const int digit = HexDigit(c);
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

UIColor UIColor::colorWithHexString(std::string_view text, double alpha) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.size() < 6) return clearColor();

    std::string_view digits(upper);
    // The order counts: "0X#FF8000" loses both marks, while "#0XFF8000" keeps its "0X" and fails
    // the length check.
    if (digits.starts_with("0X")) digits.remove_prefix(2);
    if (digits.starts_with("#")) digits.remove_prefix(1);
    if (digits.size() != 6) return clearColor();

    // "FF8000" gives 1, 128 / 255 (about 0.502) and 0.
    return {ReadHexPair(digits.substr(0, 2)) / 255.0, ReadHexPair(digits.substr(2, 2)) / 255.0,
            ReadHexPair(digits.substr(4, 2)) / 255.0, alpha};
}

} // namespace gloamwick::farrowgate::native

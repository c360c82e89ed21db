/*
 * Encodes three bytes at a time as one 24-bit number cut into four 6-bit alphabet indices, and
 * decodes by the reverse steps. The decoder first strips white space, so that its length check and
 * its grouping see only meaningful characters.
 */
#include "engine/content/Convert.h"

#include "engine/content/FormatException.h"

namespace engine {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The index of c in kAlphabet, or -1. '=' gives -1 too, so the decoder has to test for padding
// itself.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

std::string Convert::ToBase64String(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One byte left fills two characters and two bytes fill three, with zero bits below: "M"
        // (77) gives indices 19 and 16, so "TQ==".
        const std::uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Convert::ToBase64String(std::string_view bytes) {
    return ToBase64String(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> Convert::FromBase64String(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c)) clean += c;
    if (clean.size() % 4 != 0)
        throw FormatException("The input is not a valid Base-64 string: its length is not a multiple of 4.");
    std::vector<std::uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int padding = 0;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = clean[i + k];
            int s = Sextet(c);
            // Padding counts only in the last two places of the last group. It adds zero bits, so
            // the shifts below stay the same, and once seen, only more padding may follow.
            if (c == '=' && last && k >= 2) {
                ++padding;
                s = 0;
            } else if (s < 0 || padding > 0) {
                throw FormatException(
                    "The input is not a valid Base-64 string: unexpected character at position " +
                    std::to_string(i + k) + ".");
            }
            v = (v << 6) | static_cast<std::uint32_t>(s);
        }
        // "TQ==" makes v 0x4D0000: the top byte is 77, and the padding of 2 holds back the other
        // two.
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

} // namespace engine

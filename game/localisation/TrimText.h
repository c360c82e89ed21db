#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace gloamwick {

// Table texts are kept without the white space around them. White space is the Unicode White_Space
// set, so a translator's stray no-break or ideographic space goes as well as a plain one; the white
// space inside a text stays. The text is UTF-8.
//
// Header-only, because the text generator (tools/textgen) applies the same rule when it checks the
// content files for empty texts.
namespace trim_text_detail {

// The non-ASCII members of White_Space, in UTF-8.
inline constexpr std::array<std::string_view, 19> kWideSpaces = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

constexpr bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Length in bytes of the white-space character that the text starts with (atEnd false) or ends
// with (atEnd true); 0 when there is none.
constexpr std::size_t SpaceLength(std::string_view text, bool atEnd) {
    if (text.empty()) return 0;
    if (IsAsciiSpace(atEnd ? text.back() : text.front())) return 1;
    auto matches = [&](std::string_view space) {
        return atEnd ? text.ends_with(space) : text.starts_with(space);
    };
    for (std::string_view space : kWideSpaces)
        if (matches(space)) return space.size();
    return 0;
}

} // namespace trim_text_detail

constexpr std::string_view TrimText(std::string_view text) {
    while (const std::size_t n = trim_text_detail::SpaceLength(text, false))
        text.remove_prefix(n);
    while (const std::size_t n = trim_text_detail::SpaceLength(text, true))
        text.remove_suffix(n);
    return text;
}

} // namespace gloamwick

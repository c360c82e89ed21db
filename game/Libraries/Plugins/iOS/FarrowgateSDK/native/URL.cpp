/*
 * Checks and splits addresses with curl's URL parser, and encodes values for use in a query.
 * URLWithString filters the raw characters first, lets curl parse the whole text, then copies the
 * parts out, so a URL does not depend on the curl handle afterwards.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URL.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace gloamwick::farrowgate::native {
namespace {

struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

// One part of the parsed address; nothing when the address does not have it.
std::optional<std::string> Part(CURLU* handle, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(handle, part, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
    std::string value(text);
    // curl allocated the text, so it goes back through curl_free once copied.
    curl_free(text);
    return value;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::optional<URL> URL::URLWithString(std::string_view text) {
    if (text.empty() || text.size() > MaxLength) return std::nullopt;
    for (unsigned char c : text) {
        // Refuses non-ASCII bytes too, so such characters must arrive percent-encoded. With zero
        // bytes also excluded, c_str() below passes on the full text.
        if (c <= 0x20 || c >= 0x7f) return std::nullopt;
    }
    std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
    if (!handle) return std::nullopt;
    const std::string owned(text);
    // The flag admits schemes curl cannot transfer, such as an application's own. No scheme is
    // guessed, so a bare "host/path" fails here.
    if (curl_url_set(handle.get(), CURLUPART_URL, owned.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    URL url;
    url.text_ = owned;
    url.scheme_ = Lower(Part(handle.get(), CURLUPART_SCHEME).value_or(""));
    url.host_ = Lower(Part(handle.get(), CURLUPART_HOST).value_or(""));
    url.path_ = Part(handle.get(), CURLUPART_PATH).value_or("/");
    url.hasUserInfo_ =
        Part(handle.get(), CURLUPART_USER).has_value() || Part(handle.get(), CURLUPART_PASSWORD).has_value();
    // No default port is asked for: a plain https address has none, while one that spells out
    // ":443" does.
    url.hasPort_ = Part(handle.get(), CURLUPART_PORT).has_value();
    url.hasQuery_ = Part(handle.get(), CURLUPART_QUERY).has_value();
    url.hasFragment_ = Part(handle.get(), CURLUPART_FRAGMENT).has_value();
    if (url.scheme_.empty()) return std::nullopt;
    return url;
}

std::string URL::PercentEncode(std::string_view value) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    // The worst case, where each byte becomes three characters.
    out.reserve(value.size() * 3);
    for (unsigned char c : value) {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (alphanumeric || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // High half first: a space (0x20) becomes "%20". The unsigned byte keeps both indexes
            // within 0 to 15.
            out.push_back(Hex[c >> 4]);
            out.push_back(Hex[c & 0x0F]);
        }
    }
    return out;
}

} // namespace gloamwick::farrowgate::native

#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace gloamwick::farrowgate::native {

// An absolute address, split into its parts by a strict parser: no spaces or control characters,
// a scheme is required. Scheme and host are in lower case.
class URL {
  public:
    // Longest address accepted from outside.
    static constexpr std::size_t MaxLength = 2048;

    static std::optional<URL> URLWithString(std::string_view text);

    // Encodes everything but the unreserved characters (letters, digits, '-', '.', '_', '~'), so that a
    // value cannot end its query parameter or add another.
    static std::string PercentEncode(std::string_view value);

    const std::string& absoluteString() const { return text_; }
    const std::string& scheme() const { return scheme_; }
    const std::string& host() const { return host_; }
    bool hasUserInfo() const { return hasUserInfo_; }
    bool hasPort() const { return hasPort_; }
    // The path, "/" when the address has none.
    const std::string& path() const { return path_; }
    bool hasQuery() const { return hasQuery_; }
    bool hasFragment() const { return hasFragment_; }

  private:
    std::string text_;
    std::string scheme_;
    std::string host_;
    std::string path_;
    bool hasUserInfo_ = false;
    bool hasPort_ = false;
    bool hasQuery_ = false;
    bool hasFragment_ = false;
};

} // namespace gloamwick::farrowgate::native

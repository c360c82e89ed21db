#pragma once
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace gloamwick::farrowgate {

// Where the maker's servers are and what the game is called there. Read from the content file
// config/promotion.json; docs/promotion.md describes the keys.
struct PromotionSettings {
    // A settings file that cannot be used; the message names the file and the key.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    // Size bounds of replies: JSON texts and pictures.
    static constexpr std::size_t MaxReplyBytes = 256 * 1024;
    static constexpr std::size_t MaxPictureBytes = 4 * 1024 * 1024;

    // Origins such as "https://promo.example.net" or "http://127.0.0.1:8080", without a path; empty
    // means the server is not known and is not asked.
    std::string promotionHost;
    std::string noticeHost;
    // The game's catalogue number on the promotion server: 1 to 20 digits, or empty (not asked).
    std::string catalogueNumber;
    // Hosts whose https links a promotion may open in the store (lower case).
    std::vector<std::string> storeHosts;
    // Downloaded pictures are kept in its "promotion" subfolder; empty means memory only.
    std::filesystem::path cacheFolder = DefaultCacheFolder();
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds requestTimeout{30'000};

    // Reads and checks a settings file; throws Error.
    static PromotionSettings FromFile(const std::filesystem::path& file);
    // $XDG_CACHE_HOME/gloamwick, else ~/.cache/gloamwick, else empty.
    static std::filesystem::path DefaultCacheFolder();
    // The settings file of the content folder the game was built with.
    static std::filesystem::path DefaultFile();

    // The settings in use. Until Install is called they are read from DefaultFile once; a file that
    // cannot be used is reported in the device log and no server is asked.
    static const PromotionSettings& Current();
    static void Install(PromotionSettings settings);
};

} // namespace gloamwick::farrowgate

/*
 * Reads the promotion settings from a JSON file, checks each value and keeps one installed copy
 * for the process. FromFile is strict: the first bad value or unknown key throws an Error naming
 * the file and the key. Current turns such an error into default settings, whose empty hosts and
 * catalogue number switch the requests off. The installed copy has no lock, so Current and Install
 * belong on one thread.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"

#include "engine/DurableFile.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/DeviceLog.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/JSONSerialization.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URL.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#ifndef GLOAMWICK_PROMOTION_SETTINGS_FILE
// Used unless the build defines another path. Being relative, it is resolved against the working
// directory.
#define GLOAMWICK_PROMOTION_SETTINGS_FILE "content/config/promotion.json"
#endif

namespace gloamwick::farrowgate {
namespace {

using native::JSONValue;

// Never returns, so the checks below can go on to use a value without an else branch.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& key,
                       const std::string& problem) {
    throw PromotionSettings::Error(file.string() + ": \"" + key + "\": " + problem);
}

std::string Quoted(const std::string& text) {
    return "\"" + native::DeviceLog::Excerpt(text, 80) + "\"";
}

// The reference points into the parsed document, so it must be copied if it is to outlive that
// document.
const std::string& Text(const std::filesystem::path& file, const std::string& key, const JSONValue& value) {
    if (!value.isString()) Fail(file, key, "expected a text");
    return value.string;
}

// An http or https origin, or empty; a single trailing "/" is dropped.
std::string Origin(const std::filesystem::path& file, const std::string& key, const JSONValue& value) {
    std::string origin = Text(file, key, value);
    if (origin.empty()) return origin;
    if (origin.back() == '/') origin.pop_back();
    const auto url = native::URL::URLWithString(origin);
    // The path test relies on the parser reporting "/" for an address without a path, as the
    // trailing slash has already been dropped.
    if (!url || (url->scheme() != "http" && url->scheme() != "https") || url->host().empty() ||
        url->hasUserInfo() || url->path() != "/" || url->hasQuery() || url->hasFragment()) {
        Fail(file, key,
             "expected an http or https origin such as \"https://host\" or \"http://host:port\", got " +
                 Quoted(origin));
    }
    return origin;
}

// An empty text passes, because its size is within the limit and the loop finds no wrong
// character; it means no promotion request. "0042" is kept with its zeros, "12a" and a text of 21
// digits are refused, and so is a bare JSON number.
std::string Catalogue(const std::filesystem::path& file, const std::string& key, const JSONValue& value) {
    const std::string& number = Text(file, key, value);
    bool digits = number.size() <= 20;
    for (char c : number)
        digits = digits && c >= '0' && c <= '9';
    if (!digits) Fail(file, key, "expected 1 to 20 digits (or an empty text), got " + Quoted(number));
    return number;
}

std::vector<std::string> Hosts(const std::filesystem::path& file, const std::string& key,
                               const JSONValue& value) {
    if (!value.isArray()) Fail(file, key, "expected a list of host names");
    std::vector<std::string> hosts;
    for (std::size_t i = 0; i < value.items.size(); ++i) {
        // Names the entry in the message, for example storeHosts[2] for the third one.
        const std::string where = key + "[" + std::to_string(i) + "]";
        const std::string& host = Text(file, where, value.items[i]);
        // 253 characters is the longest a DNS name can be.
        bool valid = !host.empty() && host.size() <= 253;
        for (char c : host) {
            // Capitals are refused because storeLinkToOpen compares hosts exactly. A colon is
            // refused too, so an entry cannot carry a port.
            valid = valid && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.');
        }
        if (!valid) Fail(file, where, "expected a lower-case host name, got " + Quoted(host));
        hosts.push_back(host);
    }
    return hosts;
}

// 1 << 20 is 1,048,576 bytes, or 1 MiB.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Null until the first call of Current or Install; that is how Current knows it still has to read
// the file.
std::unique_ptr<PromotionSettings>& Installed() {
    static std::unique_ptr<PromotionSettings> settings;
    return settings;
}

} // namespace

PromotionSettings PromotionSettings::FromFile(const std::filesystem::path& file) {
    // A regular file of a sane size only: a pipe or a link to a device must not hang the boot.
    const engine::DurableFile::ReadResult read = engine::DurableFile::ReadRegular(file, kMaxFileBytes);
    if (read.status == engine::DurableFile::Status::Missing)
        throw Error(file.string() + ": cannot be read: missing");
    if (read.status != engine::DurableFile::Status::Read)
        throw Error(file.string() + ": cannot be read: " + read.why);

    std::string problem;
    const auto document = native::JSONSerialization::JSONObjectWithData(read.text, &problem);
    if (!document) throw Error(file.string() + ": not valid JSON: " + problem);
    if (!document->isObject()) throw Error(file.string() + ": expected a JSON object at the top");

    // Starts from the defaults, so a key absent from the file leaves its field empty. The cache
    // folder and the timeouts have no key here; naming one in the file is an unknown key and
    // fails.
    PromotionSettings settings;
    for (std::size_t i = 0; i < document->keys.size(); ++i) {
        // Keys and items run in parallel: the value of a key is at the same index.
        const std::string& key = document->keys[i];
        const JSONValue& value = document->items[i];
        if (key == "promotionHost") {
            settings.promotionHost = Origin(file, key, value);
        } else if (key == "noticeHost") {
            settings.noticeHost = Origin(file, key, value);
        } else if (key == "catalogueNumber") {
            settings.catalogueNumber = Catalogue(file, key, value);
        } else if (key == "storeHosts") {
            settings.storeHosts = Hosts(file, key, value);
        } else {
            Fail(file, native::DeviceLog::Excerpt(key, 80), "unknown key");
        }
    }
    return settings;
}

std::filesystem::path PromotionSettings::DefaultCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // A relative or empty value is passed over and HOME is tried next, so the cache never depends
    // on the working directory. If neither gives an absolute path, the result is empty and
    // pictures are not kept on disk.
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "gloamwick";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".cache" / "gloamwick";
    return {};
}

std::filesystem::path PromotionSettings::DefaultFile() {
    return GLOAMWICK_PROMOTION_SETTINGS_FILE;
}

const PromotionSettings& PromotionSettings::Current() {
    auto& installed = Installed();
    if (!installed) {
        try {
            installed = std::make_unique<PromotionSettings>(FromFile(DefaultFile()));
        } catch (const Error& e) {
            native::DeviceLog::Write(std::string("promotion settings not used, no server will be asked: ") +
                                     e.what());
            // Installing the defaults after a failure also marks the settings as loaded, so the
            // file is not read again and the problem is logged once.
            installed = std::make_unique<PromotionSettings>();
        }
    }
    return *installed;
}

// Destroys the previous settings, so a reference obtained from Current must not be kept across
// this call.
void PromotionSettings::Install(PromotionSettings settings) {
    Installed() = std::make_unique<PromotionSettings>(std::move(settings));
}

} // namespace gloamwick::farrowgate

#include "engine/content/PlayerPrefs.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/content/Application.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <variant>

namespace engine {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<std::string, int, float>;

constexpr const char* kStoreName = "playerprefs.json";
constexpr const char* kTempPrefix = "playerprefs.json.tmp-";

struct Store {
    bool open = false;
    fs::path folder;
    std::map<std::string, Value, std::less<>> entries;
    bool unsaved = false;

    fs::path store() const { return folder / kStoreName; }
    fs::path backup() const { return folder / (std::string(kStoreName) + ".bak"); }
};

Store& S() {
    static Store store;
    return store;
}

[[maybe_unused]] const int kResetHook = Engine::AddHook(FramePhase::Reset, [] {
    // The store is on disk; the next call reads it again, as a new run would.
    S() = Store{};
});

std::string ErrnoText() {
    return std::strerror(errno);
}

// ---- the file's text ------------------------------------------------------------------------

Json FloatJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(f);
}

std::string ToText(const std::map<std::string, Value, std::less<>>& entries) {
    Json values = Json::object();
    for (const auto& [key, value] : entries) {
        if (const auto* s = std::get_if<std::string>(&value))
            values[key] = {{"string", *s}};
        else if (const auto* i = std::get_if<int>(&value))
            values[key] = {{"int", *i}};
        else
            values[key] = {{"float", FloatJson(std::get<float>(value))}};
    }
    Json document = {{"format", 1}, {"entries", values}};
    // Keys and values that are not UTF-8 are written with U+FFFD rather than refused.
    return document.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The entries of a store file's text; nullopt (and why) when it is not a store.
std::optional<std::map<std::string, Value, std::less<>>> FromText(const std::string& text, std::string& why) {
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        why = "not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object() || document.value("format", 0) != 1 || !document.contains("entries") ||
        !document["entries"].is_object()) {
        why = "not a store of format 1";
        return std::nullopt;
    }
    std::map<std::string, Value, std::less<>> entries;
    for (const auto& [key, entry] : document["entries"].items()) {
        if (!entry.is_object() || entry.size() != 1) {
            why = "the entry '" + key + "' is malformed";
            return std::nullopt;
        }
        const auto member = entry.begin();
        const std::string kind = member.key();
        const Json& value = member.value();
        if (kind == "string" && value.is_string()) {
            entries[key] = value.get<std::string>();
        } else if (kind == "int" && value.is_number_integer() &&
                   value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                   value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            entries[key] = static_cast<int>(value.get<std::int64_t>());
        } else if (kind == "float" && value.is_number()) {
            entries[key] = static_cast<float>(value.get<double>());
        } else if (kind == "float" && value.is_string() &&
                   (value == "NaN" || value == "Infinity" || value == "-Infinity")) {
            const std::string s = value.get<std::string>();
            entries[key] = s == "NaN"        ? std::numeric_limits<float>::quiet_NaN()
                           : s == "Infinity" ? std::numeric_limits<float>::infinity()
                                             : -std::numeric_limits<float>::infinity();
        } else {
            why = "the entry '" + key + "' is malformed";
            return std::nullopt;
        }
    }
    return entries;
}

// ---- reading --------------------------------------------------------------------------------

enum class ReadResult { Missing, Read, Unreadable };

ReadResult ReadFile(const fs::path& path, std::map<std::string, Value, std::less<>>& entries,
                    std::string& why) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return ReadResult::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "it cannot be opened: " + ErrnoText();
        return ReadResult::Unreadable;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        why = "reading failed";
        return ReadResult::Unreadable;
    }
    auto read = FromText(text.str(), why);
    if (!read) return ReadResult::Unreadable;
    entries = std::move(*read);
    return ReadResult::Read;
}

// Keeps an unreadable file for whoever wants to look at it, under a name nothing else uses.
void MoveAside(const fs::path& path, const std::string& why) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    fs::path aside;
    std::error_code ec;
    for (int n = 0;; ++n) {
        aside = path;
        aside += ".unreadable-" + std::string(stamp) + (n > 0 ? "-" + std::to_string(n) : "");
        if (!fs::exists(aside, ec)) break;
    }
    fs::rename(path, aside, ec);
    if (ec) {
        Debug::LogError("PlayerPrefs: " + path.string() + " cannot be read (" + why +
                        ") and could not be moved aside (" + ec.message() + "); it is left where it is");
        return;
    }
    Debug::LogError("PlayerPrefs: " + path.string() + " cannot be read (" + why + "); it is kept as " +
                    aside.string());
}

void Open() {
    Store& s = S();
    const fs::path folder = Application::persistentDataPath();
    if (s.open && s.folder == folder) return;
    s = Store{};
    s.open = true;
    s.folder = folder;

    std::error_code ec;
    // A temporary file left by a save that never finished holds nothing that was saved.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(kTempPrefix)) fs::remove(it->path(), ec);

    std::string storeWhy, backupWhy;
    const ReadResult store = ReadFile(s.store(), s.entries, storeWhy);
    if (store == ReadResult::Read) return;
    const ReadResult backup = ReadFile(s.backup(), s.entries, backupWhy);
    if (store == ReadResult::Unreadable) MoveAside(s.store(), storeWhy);
    if (backup == ReadResult::Unreadable) MoveAside(s.backup(), backupWhy);
    if (backup == ReadResult::Read && store == ReadResult::Unreadable)
        Debug::LogWarning("PlayerPrefs: restored from the backup " + s.backup().string());
    if (store == ReadResult::Unreadable && backup != ReadResult::Read)
        Debug::LogError("PlayerPrefs: nothing could be read; starting with an empty store");
}

// ---- writing --------------------------------------------------------------------------------

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void Persist() {
    Store& s = S();
    s.unsaved = true;
    std::error_code ec;
    fs::create_directories(s.folder, ec);
    const std::string text = ToText(s.entries);
    std::string temp = (s.folder / kTempPrefix).string() + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Debug::LogError("PlayerPrefs: could not save in " + s.folder.string() + ": " + ErrnoText());
        return;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const std::string writeError = written ? std::string() : ErrnoText();
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        Debug::LogError("PlayerPrefs: could not write " + temp + ": " + writeError);
        return;
    }
    // The store that was there becomes the backup; a crash between the two renames leaves the
    // backup, which is what the last completed save wrote.
    if (fs::exists(s.store(), ec) && ::rename(s.store().c_str(), s.backup().c_str()) != 0) {
        ::unlink(temp.c_str());
        Debug::LogError("PlayerPrefs: could not keep the backup " + s.backup().string() + ": " + ErrnoText());
        return;
    }
    if (::rename(temp.c_str(), s.store().c_str()) != 0) {
        ::unlink(temp.c_str());
        Debug::LogError("PlayerPrefs: could not replace " + s.store().string() + ": " + ErrnoText());
        return;
    }
    SyncFolder(s.folder);
    s.unsaved = false;
}

template <class T> std::optional<T> Get(std::string_view key) {
    Open();
    auto it = S().entries.find(key);
    if (it == S().entries.end()) return std::nullopt;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return std::nullopt;
}

void Set(std::string_view key, Value value) {
    Open();
    S().entries.insert_or_assign(std::string(key), std::move(value));
    Persist();
}

} // namespace

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key).value_or(std::string(defaultValue));
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Get<int>(key).value_or(defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key).value_or(defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Open();
    return S().entries.find(key) != S().entries.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Open();
    auto it = S().entries.find(key);
    if (it == S().entries.end()) return;
    S().entries.erase(it);
    Persist();
}

void PlayerPrefs::DeleteAll() {
    Open();
    if (S().entries.empty() && !S().unsaved) return;
    S().entries.clear();
    Persist();
}

void PlayerPrefs::Save() {
    Open();
    if (S().unsaved) Persist();
}

} // namespace engine

#include "engine/content/PlayerPrefs.h"

#include "engine/Debug.h"
#include "engine/DurableFile.h"
#include "engine/Engine.h"
#include "engine/content/Application.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <variant>

namespace engine {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<std::string, int, float>;

constexpr const char* kStoreName = "playerprefs.json";

struct Store {
    bool open = false;
    fs::path folder;
    std::map<std::string, Value, std::less<>> entries;
    bool unsaved = false;
    // A store or backup that exists but could not be read: nothing may be written over it.
    bool blocked = false;

    DurableFile file() const { return DurableFile(folder / kStoreName, true); }
};

Store& S() {
    static Store store;
    return store;
}

[[maybe_unused]] const int kResetHook = Engine::AddHook(FramePhase::Reset, [] {
    // The store is on disk; the next call reads it again, as a new run would.
    S() = Store{};
});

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

// Whole numbers of the file: anything beyond an int is refused, not wrapped.
std::optional<int> IntOf(const Json& value) {
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        const std::int64_t v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

// Floats of the file: a number beyond a float is refused rather than read as infinity.
std::optional<float> FloatOf(const Json& value) {
    if (value.is_number()) {
        // Numbers up to halfway past the largest float still round to it.
        constexpr double kOverflow = 3.4028235677973366e38;
        const double d = value.get<double>();
        if (!(std::fabs(d) < kOverflow)) return std::nullopt;
        return std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())
                   ? std::copysign(std::numeric_limits<float>::max(), static_cast<float>(d))
                   : static_cast<float>(d);
    }
    if (value == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (value == "Infinity") return std::numeric_limits<float>::infinity();
    if (value == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// The entries of a store file's text; nullopt (and why) when it is not a store.
std::optional<std::map<std::string, Value, std::less<>>> FromText(const std::string& text, std::string& why) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& e) {
        why = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    // The format is the whole number 1: not true, not 1.5, not a text.
    const auto format = document.is_object() ? document.find("format") : document.end();
    if (!document.is_object() || format == document.end() || IntOf(*format) != 1 ||
        !document.contains("entries") || !document["entries"].is_object()) {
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
        } else if (const auto i = kind == "int" ? IntOf(value) : std::nullopt) {
            entries[key] = *i;
        } else if (const auto f = kind == "float" ? FloatOf(value) : std::nullopt) {
            entries[key] = *f;
        } else {
            why = "the entry '" + key + "' is malformed or out of range";
            return std::nullopt;
        }
    }
    return entries;
}

// Keeps an unreadable file for whoever wants to look at it, under a name nothing else uses.
void MoveAside(const fs::path& path, const std::string& why) {
    std::string error;
    if (const auto aside = DurableFile::MoveAside(path, error))
        Debug::LogError("PlayerPrefs: " + path.string() + " cannot be read (" + why + "); it is kept as " +
                        aside->string());
    else
        Debug::LogError("PlayerPrefs: " + path.string() + " cannot be read (" + why +
                        ") and could not be moved aside (" + error + "); it is left where it is");
}

// ---- reading --------------------------------------------------------------------------------

// A file the game cannot read for now (its rights, say): it holds the player's progress, so it is
// left where it is, the player is told, and nothing is written over it in this run.
void Blocked(const fs::path& path, const std::string& why) {
    Debug::LogError("PlayerPrefs: " + path.string() + " cannot be read (" + why +
                    "); it is left as it is and nothing will be saved over it until it can be read");
}

// Reads a store or backup file into `entries`; an unreadable one is moved aside, and the answer says
// which it was.
DurableFile::Status ReadStore(const DurableFile::ReadResult& read, const fs::path& path,
                              std::map<std::string, Value, std::less<>>& entries) {
    if (read.status != DurableFile::Status::Read) {
        if (read.status == DurableFile::Status::Unreadable) MoveAside(path, read.why);
        return read.status;
    }
    std::string why;
    auto parsed = FromText(read.text, why);
    if (!parsed) {
        MoveAside(path, why);
        return DurableFile::Status::Unreadable;
    }
    entries = std::move(*parsed);
    return DurableFile::Status::Read;
}

void Open() {
    Store& s = S();
    const fs::path folder = Application::persistentDataPath();
    if (s.open && s.folder == folder) return;
    // The store counts as open only once it was read: whatever fails below leaves a store that
    // knows what it may overwrite.
    Store next;
    next.folder = folder;
    const DurableFile file = next.file();
    // A temporary file left by a save that never finished holds nothing that was saved.
    file.RemoveTemporaries();

    using Status = DurableFile::Status;
    const DurableFile::ReadResult storeRead = file.Read();
    const Status store = ReadStore(storeRead, file.path(), next.entries);
    if (store == Status::CannotOpen) {
        // The backup is older than the store: the game may play from it, but saves nothing.
        Blocked(file.path(), storeRead.why);
        next.blocked = true;
        ReadStore(file.ReadBackup(), file.backupPath(), next.entries);
    } else if (store != Status::Read) {
        const DurableFile::ReadResult backupRead = file.ReadBackup();
        const Status backup = ReadStore(backupRead, file.backupPath(), next.entries);
        if (backup == Status::CannotOpen) {
            // The backup may be the only copy of the progress; the first save would replace it.
            Blocked(file.backupPath(), backupRead.why);
            next.blocked = true;
        }
        if (backup == Status::Read && store == Status::Unreadable)
            Debug::LogWarning("PlayerPrefs: restored from the backup " + file.backupPath().string());
        if (store == Status::Unreadable && backup != Status::Read)
            Debug::LogError("PlayerPrefs: nothing could be read; starting with an empty store");
    }
    next.open = true;
    s = std::move(next);
}

// ---- writing --------------------------------------------------------------------------------

void Persist() {
    Store& s = S();
    s.unsaved = true;
    if (s.blocked) {
        Debug::LogError("PlayerPrefs: not saved: " + s.file().path().string() +
                        " could not be read at the start");
        return;
    }
    if (const std::string problem = s.file().Write(ToText(s.entries)); !problem.empty()) {
        Debug::LogError("PlayerPrefs: could not save: " + problem);
        return;
    }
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

bool PlayerPrefs::HasUnsavedChanges() {
    Open();
    return S().unsaved;
}

} // namespace engine

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/FileUserDefaultsStore.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/DeviceLog.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace gloamwick::farrowgate::native {
namespace {

constexpr const char* FileName = "user-defaults.json";

// Writes the whole text to the file and flushes it to the disk; false (with errno set) on any failure.
bool WriteDurably(const std::filesystem::path& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    const int savedErrno = errno;
    ok = std::fclose(file) == 0 && ok;
    if (!ok && errno == 0) errno = savedErrno;
    return ok;
}

} // namespace

FileUserDefaultsStore::FileUserDefaultsStore(std::filesystem::path folder)
    : folder_(std::move(folder)), path_(folder_ / FileName) {
    load();
}

std::optional<std::string> FileUserDefaultsStore::stringForKey(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool FileUserDefaultsStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    return save();
}

bool FileUserDefaultsStore::removeKey(const std::string& key) {
    if (values_.erase(key) == 0) return true;
    return save();
}

void FileUserDefaultsStore::load() {
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) return;

    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    if (!in) {
        problem = "cannot be read";
    } else {
        try {
            const nlohmann::json document = nlohmann::json::parse(text.str());
            if (!document.is_object()) {
                problem = "is not a JSON object";
            } else {
                std::map<std::string, std::string> values;
                for (const auto& [key, value] : document.items()) {
                    if (!value.is_string()) {
                        problem = "value of \"" + DeviceLog::Excerpt(key) + "\" is not text";
                        break;
                    }
                    values[key] = value.get<std::string>();
                }
                if (problem.empty()) values_ = std::move(values);
            }
        } catch (const nlohmann::json::exception& e) {
            problem = std::string("is not valid JSON (") + e.what() + ")";
        }
    }
    if (problem.empty()) return;

    // Keep what is there for a person to look at; the store starts again from nothing.
    std::filesystem::path aside = path_;
    aside += ".unreadable";
    std::filesystem::rename(path_, aside, error);
    DeviceLog::Write("user defaults " + path_.string() + ": " + problem + "; kept as " + aside.string() +
                     (error ? " failed (" + error.message() + ")" : "") + ", starting empty");
}

bool FileUserDefaultsStore::save() {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_)
        document[key] = value;
    // Keys and values are kept as given; invalid UTF-8 is replaced rather than refused.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    std::filesystem::path temporary = path_;
    temporary += ".tmp-" + std::to_string(getpid());
    if (!WriteDurably(temporary, text)) {
        const std::string reason = std::strerror(errno);
        std::filesystem::remove(temporary, error);
        DeviceLog::Write("user defaults " + path_.string() + ": cannot write " + temporary.string() + " (" +
                         reason + "); previous values kept");
        return false;
    }
    std::filesystem::rename(temporary, path_, error);
    if (error) {
        const std::string reason = error.message();
        std::filesystem::remove(temporary, error);
        DeviceLog::Write("user defaults " + path_.string() + ": cannot replace the file (" + reason +
                         "); previous values kept");
        return false;
    }
    // The rename itself reaches the disk once the folder is flushed.
    const int folder = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

} // namespace gloamwick::farrowgate::native

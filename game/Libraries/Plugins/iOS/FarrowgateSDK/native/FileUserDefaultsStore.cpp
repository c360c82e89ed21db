#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/FileUserDefaultsStore.h"

#include "engine/DurableFile.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/DeviceLog.h"

#include <nlohmann/json.hpp>

namespace gloamwick::farrowgate::native {
namespace {

constexpr const char* FileName = "user-defaults.json";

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
    const engine::DurableFile file(path_);
    // A temporary file of a write that never finished holds nothing that was written.
    file.RemoveTemporaries();
    const engine::DurableFile::ReadResult read = file.Read();
    if (read.status == engine::DurableFile::Status::Missing) return;
    if (read.status == engine::DurableFile::Status::CannotOpen) {
        // What it holds may still be read later: it stays, and nothing is written over it.
        blocked_ = true;
        DeviceLog::Write("user defaults " + path_.string() + ": " + read.why +
                         "; left as it is, nothing is saved");
        return;
    }
    std::string problem = read.status == engine::DurableFile::Status::Read ? std::string() : read.why;
    if (problem.empty()) {
        try {
            const nlohmann::json document = nlohmann::json::parse(read.text);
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
    std::string error;
    const auto aside = engine::DurableFile::MoveAside(path_, error);
    DeviceLog::Write("user defaults " + path_.string() + ": " + problem + "; " +
                     (aside ? "kept as " + aside->string() : "could not be kept aside (" + error + ")") +
                     ", starting empty");
    // A file that could not be moved is not written over either.
    if (!aside) blocked_ = true;
}

bool FileUserDefaultsStore::save() {
    if (blocked_) {
        DeviceLog::Write("user defaults " + path_.string() + ": could not be read at the start; not saved");
        return false;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_)
        document[key] = value;
    // Keys and values are kept as given; invalid UTF-8 is replaced rather than refused.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (const std::string problem = engine::DurableFile(path_).Write(text); !problem.empty()) {
        DeviceLog::Write("user defaults " + path_.string() + ": " + problem + "; previous values kept");
        return false;
    }
    return true;
}

} // namespace gloamwick::farrowgate::native

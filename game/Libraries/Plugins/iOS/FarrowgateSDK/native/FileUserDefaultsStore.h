#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UserDefaultsStore.h"

#include <filesystem>
#include <map>

namespace gloamwick::farrowgate::native {

// Values in one JSON file, "user-defaults.json" in the given folder (a JSON object of texts). Each
// change rewrites the file through a temporary file in the same folder that is flushed and then
// renamed over it, so the file always holds either the old or the new values (engine::DurableFile).
// A file that cannot be read is reported, kept beside the store as "user-defaults.json.unreadable"
// ("-2", ... when taken), and the store starts empty; one that exists but cannot be opened is left as
// it is and nothing is saved over it.
class FileUserDefaultsStore : public UserDefaultsStore {
  public:
    explicit FileUserDefaultsStore(std::filesystem::path folder);

    std::optional<std::string> stringForKey(const std::string& key) const override;
    bool setString(const std::string& key, const std::string& value) override;
    bool removeKey(const std::string& key) override;

    const std::filesystem::path& path() const { return path_; }

  private:
    void load();
    bool save();

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::map<std::string, std::string> values_;
    bool blocked_ = false;
};

} // namespace gloamwick::farrowgate::native

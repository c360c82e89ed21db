#pragma once
#include <optional>
#include <string>

namespace gloamwick::farrowgate::native {

// Where the user defaults keep their values: text under text keys. Every change is saved before the
// call returns; a store answers false when it could not save (and says why in the device log).
class UserDefaultsStore {
  public:
    virtual ~UserDefaultsStore() = default;

    virtual std::optional<std::string> stringForKey(const std::string& key) const = 0;
    virtual bool setString(const std::string& key, const std::string& value) = 0;
    virtual bool removeKey(const std::string& key) = 0;
};

} // namespace gloamwick::farrowgate::native

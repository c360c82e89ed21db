/*
 * Declares the store that NSUserDefaults starts with and falls back to when given a null one; it
 * has no lock and relies on its owner for that.
 */
#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UserDefaultsStore.h"

#include <map>

namespace gloamwick::farrowgate::native {

// Values for the life of the process only.
class MemoryUserDefaultsStore : public UserDefaultsStore {
  public:
    std::optional<std::string> stringForKey(const std::string& key) const override;
    bool setString(const std::string& key, const std::string& value) override;
    bool removeKey(const std::string& key) override;

  private:
    std::map<std::string, std::string> values_;
};

} // namespace gloamwick::farrowgate::native

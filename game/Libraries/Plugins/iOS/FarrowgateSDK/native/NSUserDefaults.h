#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UserDefaultsStore.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace gloamwick::farrowgate::native {

// The standard user defaults: small texts kept across runs of the game. Where they are kept is a
// pluggable store, in memory until the game installs another one.
class NSUserDefaults {
  public:
    static NSUserDefaults& standardUserDefaults();

    // Replaces the store (a null store means a fresh in-memory one) and returns the previous one.
    std::unique_ptr<UserDefaultsStore> setStore(std::unique_ptr<UserDefaultsStore> store);

    std::optional<std::string> stringForKey(const std::string& key) const;
    // Saves at once; false when the store could not save the change.
    bool setObject(const std::string& value, const std::string& key);
    bool removeObjectForKey(const std::string& key);
    // Every change is saved as it is made; this answers whether the last change was saved.
    bool synchronize() const;

  private:
    NSUserDefaults();

    mutable std::mutex mutex_;
    std::unique_ptr<UserDefaultsStore> store_;
    bool lastSaveOk_ = true;
};

} // namespace gloamwick::farrowgate::native

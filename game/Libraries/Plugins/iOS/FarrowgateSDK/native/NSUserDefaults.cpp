/*
 * Passes reads and changes to the current store under one mutex, so a store needs no locking of
 * its own when used through here. Each change overwrites lastSaveOk_, which synchronize later
 * reports without saving anything itself.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/NSUserDefaults.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/MemoryUserDefaultsStore.h"

namespace gloamwick::farrowgate::native {

NSUserDefaults::NSUserDefaults() : store_(std::make_unique<MemoryUserDefaultsStore>()) {}

NSUserDefaults& NSUserDefaults::standardUserDefaults() {
    static NSUserDefaults defaults;
    return defaults;
}

std::unique_ptr<UserDefaultsStore> NSUserDefaults::setStore(std::unique_ptr<UserDefaultsStore> store) {
    std::lock_guard lock(mutex_);
    // store_ must never be null, because the other methods use it without a check.
    if (!store) store = std::make_unique<MemoryUserDefaultsStore>();
    std::swap(store, store_);
    // The earlier result belonged to the store just taken out.
    lastSaveOk_ = true;
    return store;
}

std::optional<std::string> NSUserDefaults::stringForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return store_->stringForKey(key);
}

bool NSUserDefaults::setObject(const std::string& value, const std::string& key) {
    std::lock_guard lock(mutex_);
    lastSaveOk_ = store_->setString(key, value);
    return lastSaveOk_;
}

bool NSUserDefaults::removeObjectForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    lastSaveOk_ = store_->removeKey(key);
    return lastSaveOk_;
}

bool NSUserDefaults::synchronize() const {
    std::lock_guard lock(mutex_);
    return lastSaveOk_;
}

} // namespace gloamwick::farrowgate::native

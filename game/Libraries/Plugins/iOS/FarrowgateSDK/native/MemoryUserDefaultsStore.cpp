/*
 * Keeps the values in a map with no file behind it, so changes always report success.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/MemoryUserDefaultsStore.h"

namespace gloamwick::farrowgate::native {

std::optional<std::string> MemoryUserDefaultsStore::stringForKey(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool MemoryUserDefaultsStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    return true;
}

// Removing a missing key also counts as success, as it does in FileUserDefaultsStore.
bool MemoryUserDefaultsStore::removeKey(const std::string& key) {
    values_.erase(key);
    return true;
}

} // namespace gloamwick::farrowgate::native

/*
 * Looks up object members by a linear scan of keys; the returned pointers refer into the value
 * itself and last only while it lives unchanged.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/JSONValue.h"

namespace gloamwick::farrowgate::native {

const JSONValue* JSONValue::find(const std::string& key) const {
    if (kind != Kind::Object) return nullptr;
    // If a name occurs twice, the first match wins.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) return &items[i];
    }
    return nullptr;
}

const std::string* JSONValue::findString(const std::string& key) const {
    const JSONValue* value = find(key);
    return value != nullptr && value->isString() ? &value->string : nullptr;
}

} // namespace gloamwick::farrowgate::native

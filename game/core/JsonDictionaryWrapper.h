#pragma once
#include "engine/Serialization.h"
#include "engine/content/ISerializationCallbackReceiver.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace gloamwick {

// A dictionary as a record the engine's JSON writer and reader can store: two lists, the keys and the
// values, filled from the dictionary before writing and turned back into it after reading. Nothing in
// the game stores one yet.
template <class Key, class Value>
class JsonDictionaryWrapper : public engine::ISerializationCallbackReceiver {
  public:
    using Dictionary = std::map<Key, Value>;

    std::vector<Key> Keys;
    std::vector<Value> Values;
    // Not stored itself: the two lists carry it.
    Dictionary Target;

    JsonDictionaryWrapper() = default;
    explicit JsonDictionaryWrapper(Dictionary target) : Target(std::move(target)) {}

    Dictionary& ToDictionary() { return Target; }

    void OnBeforeSerialize() override {
        Keys.clear();
        Values.clear();
        for (const auto& [key, value] : Target) {
            Keys.push_back(key);
            Values.push_back(value);
        }
    }

    // The pairs the two lists make, in order; keys or values beyond the shorter list are dropped, and
    // of a key stored twice the first pair counts.
    void OnAfterDeserialize() override {
        Dictionary rebuilt;
        const std::size_t count = std::min(Keys.size(), Values.size());
        for (std::size_t i = 0; i < count; ++i)
            rebuilt.try_emplace(Keys[i], Values[i]);
        Target = std::move(rebuilt);
    }

    void VisitFields(engine::FieldVisitor& visitor) {
        visitor.Field("Keys", Keys);
        visitor.Field("Values", Values);
    }
};

} // namespace gloamwick

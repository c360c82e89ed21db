#pragma once
// JSON of plain records (and of components' fields), the way the engine writes it:
//  - compact, members in field order; nested records as objects, arrays and vectors as arrays;
//  - ints as whole numbers; floats as the shortest text that reads back to the same float, with
//    ".0" on whole numbers ("0.5", "1.0", "1e+20"); NaN and the infinities as the strings "NaN",
//    "Infinity", "-Infinity";
//  - a nested record is a value, so it is never absent: it is always written with its fields (a
//    record that was never filled in is written with its defaults);
//  - references to engine objects as {"instanceID": n} (0 for none), assets as {"asset": path}
//    (null for none or for an asset made in code).
// Reading takes the members present: a missing member leaves its field as it was, an unknown
// member or a value of the wrong kind is passed over. A text that is not JSON, or whose top
// level is not an object, throws ArgumentException; nothing of the target has changed then.
#include "engine/Object.h"
#include "engine/Serialization.h"
#include "engine/content/ISerializationCallbackReceiver.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class JsonUtility {
  public:
    template <class T> static std::string ToJson(T& value) {
        if (auto* receiver = AsReceiver(value)) receiver->OnBeforeSerialize();
        return Write([&value](FieldVisitor& v) { value.VisitFields(v); });
    }

    // A new record read from the text. Engine objects cannot be made this way: use
    // FromJsonOverwrite on an existing one.
    template <class T> static T FromJson(std::string_view json) {
        static_assert(!std::is_base_of_v<Object, T>,
                      "JsonUtility::FromJson makes plain records; use FromJsonOverwrite");
        T value{};
        FromJsonOverwrite(json, value);
        return value;
    }

    template <class T> static void FromJsonOverwrite(std::string_view json, T& target) {
        Read(json, [&target](FieldVisitor& v) { target.VisitFields(v); });
        if (auto* receiver = AsReceiver(target)) receiver->OnAfterDeserialize();
    }

  private:
    template <class T> static ISerializationCallbackReceiver* AsReceiver(T& value) {
        if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, T>)
            return &value;
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<ISerializationCallbackReceiver*>(&value);
        else
            return nullptr;
    }

    static std::string Write(const std::function<void(FieldVisitor&)>& fields);
    static void Read(std::string_view json, const std::function<void(FieldVisitor&)>& fields);
};

} // namespace engine

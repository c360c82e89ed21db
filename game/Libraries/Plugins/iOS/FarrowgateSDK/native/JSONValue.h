#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace gloamwick::farrowgate::native {

// A parsed JSON value. Objects keep their members in the order of the text.
class JSONValue {
  public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    // Array elements, or object member values (their names are in `keys`, same index).
    std::vector<JSONValue> items;
    std::vector<std::string> keys;

    bool isObject() const { return kind == Kind::Object; }
    bool isArray() const { return kind == Kind::Array; }
    bool isString() const { return kind == Kind::String; }

    // The member of that name in an object; nothing for a missing member or a value that is no object.
    const JSONValue* find(const std::string& key) const;
    // The member's text when it is a text; nothing otherwise.
    const std::string* findString(const std::string& key) const;
};

} // namespace gloamwick::farrowgate::native

#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A text that does not have the form a conversion expects (Base64 with a stray character, ...).
class FormatException : public std::runtime_error {
  public:
    explicit FormatException(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine

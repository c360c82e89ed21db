#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// What the engine throws when a caller hands it something it cannot use: a text that is not JSON,
// a null object to instantiate, pixel data of the wrong size.
class ArgumentException : public std::runtime_error {
  public:
    explicit ArgumentException(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine

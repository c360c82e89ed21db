#pragma once
#include <stdexcept>
#include <string>

namespace gloamwick {

// What a back-end throws for an operation it has no platform for; the caller's code stops there.
class NotImplementedException : public std::logic_error {
  public:
    explicit NotImplementedException(const std::string& operation)
        : std::logic_error(operation + " is not implemented by this platform back-end") {}
};

} // namespace gloamwick

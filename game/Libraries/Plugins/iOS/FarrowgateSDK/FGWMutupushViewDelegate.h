#pragma once

namespace gloamwick::farrowgate {

// What the promotion view could tell its owner. It tells nothing yet; the property exists for owners
// that want to be told later.
class FGWMutupushViewDelegate {
  public:
    virtual ~FGWMutupushViewDelegate() = default;
};

} // namespace gloamwick::farrowgate

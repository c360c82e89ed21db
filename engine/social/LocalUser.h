#pragma once
#include <functional>

namespace engine {

// The player on this device, as the installed social platform sees them (Social::localUser()).
class LocalUser {
  public:
    // Asks the platform to sign the player in; the outcome arrives later through the callback.
    // Without a platform the sign-in fails.
    void Authenticate(std::function<void(bool success)> callback);
    // Read afresh from the platform on every call.
    bool authenticated() const;
};

} // namespace engine

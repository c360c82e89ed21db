/*
 * Sends the sign-in to whichever platform is installed at the moment of the call and keeps no
 * state of its own. Without one, the callback still gets its false a frame later, not during the
 * call.
 */
#include "engine/social/LocalUser.h"

#include "engine/Debug.h"
#include "engine/social/Social.h"
#include "engine/social/SocialCallbacks.h"

namespace engine {

void LocalUser::Authenticate(std::function<void(bool)> callback) {
    if (auto* platform = Social::Active()) return platform->Authenticate(std::move(callback));
    Debug::LogWarning("Social: no social platform is installed; the sign-in fails");
    if (callback) SocialCallbacks::Later(1, [callback = std::move(callback)] { callback(false); });
}

bool LocalUser::authenticated() const {
    const auto* platform = Social::Active();
    return platform != nullptr && platform->authenticated();
}

} // namespace engine

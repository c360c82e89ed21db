#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLRequest.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLResponse.h"

#include <atomic>
#include <string_view>

namespace gloamwick::farrowgate::native {

// One blocking GET with libcurl. Runs on the URL-loading thread only; `cancel` set from elsewhere
// makes a transfer in progress stop at its next progress check.
class HttpTransfer {
  public:
    static URLResponse perform(const URLRequest& request, const std::atomic<bool>& cancel);
    // The schemes a redirect of a request for `url` may lead to: from https only https (a reply must
    // not move the game's request into the clear), from http either.
    static const char* RedirectProtocols(std::string_view url);
};

} // namespace gloamwick::farrowgate::native

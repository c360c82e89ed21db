#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLRequest.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLResponse.h"

#include <atomic>

namespace gloamwick::farrowgate::native {

// One blocking GET with libcurl. Runs on the URL-loading thread only; `cancel` set from elsewhere
// makes a transfer in progress stop at its next progress check.
class HttpTransfer {
  public:
    static URLResponse perform(const URLRequest& request, const std::atomic<bool>& cancel);
};

} // namespace gloamwick::farrowgate::native

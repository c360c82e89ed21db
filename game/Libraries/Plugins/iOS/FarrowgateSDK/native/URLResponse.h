#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/DeviceLog.h"

#include <string>

namespace gloamwick::farrowgate::native {

// The outcome of a URLRequest. A reply counts only when it arrived whole with a 2xx status;
// anything else (no connection, a time-out, another status, a body over the size bound) is an error
// with a short reason and no body.
struct URLResponse {
    bool ok = false;
    long statusCode = 0;
    std::string body;
    std::string error;

    // What a log line may say about the reply: status, size and the first few characters, printable.
    std::string summary() const {
        return "status " + std::to_string(statusCode) + ", " + std::to_string(body.size()) + " bytes, \"" +
               DeviceLog::Excerpt(body, 32) + "\"";
    }
};

} // namespace gloamwick::farrowgate::native

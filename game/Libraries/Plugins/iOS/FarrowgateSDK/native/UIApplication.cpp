/*
 * Records and logs each address it is asked to open, without launching anything.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIApplication.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/DeviceLog.h"

namespace gloamwick::farrowgate::native {

UIApplication& UIApplication::sharedApplication() {
    static UIApplication application;
    return application;
}

void UIApplication::openURL(const std::string& url, std::function<void(bool opened)> completion) {
    opened_.push_back(url);
    DeviceLog::Write("open url requested (not launched here): " + DeviceLog::Excerpt(url, 200));
    // Runs before openURL returns, and always with false, since nothing was opened.
    if (completion) completion(false);
}

} // namespace gloamwick::farrowgate::native

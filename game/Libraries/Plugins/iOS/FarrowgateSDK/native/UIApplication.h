#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gloamwick::farrowgate::native {

// The application's side of the native layer: its key window and the links it is asked to open.
// Opening a link launches nothing here: the link is recorded and logged, and the completion hears
// that nothing was opened.
class UIApplication {
  public:
    static UIApplication& sharedApplication();

    std::shared_ptr<UIWindow> keyWindow() const { return keyWindow_; }
    void setKeyWindow(std::shared_ptr<UIWindow> window) { keyWindow_ = std::move(window); }

    void openURL(const std::string& url, std::function<void(bool opened)> completion);
    const std::vector<std::string>& openedURLs() const { return opened_; }
    void clearOpenedURLs() { opened_.clear(); }

  private:
    std::shared_ptr<UIWindow> keyWindow_;
    std::vector<std::string> opened_;
};

} // namespace gloamwick::farrowgate::native

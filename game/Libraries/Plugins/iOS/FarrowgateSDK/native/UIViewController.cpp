/*
 * Gives each new controller a root view of the main screen's current size; later screen changes do
 * not resize it.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIViewController.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIScreen.h"

namespace gloamwick::farrowgate::native {

UIViewController::UIViewController() : view_(std::make_shared<UIView>(UIScreen::mainScreen().bounds())) {}

} // namespace gloamwick::farrowgate::native

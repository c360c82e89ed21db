/*
 * Holds the one screen object, built on the first call to mainScreen.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIScreen.h"

namespace gloamwick::farrowgate::native {

UIScreen& UIScreen::mainScreen() {
    static UIScreen screen;
    return screen;
}

} // namespace gloamwick::farrowgate::native

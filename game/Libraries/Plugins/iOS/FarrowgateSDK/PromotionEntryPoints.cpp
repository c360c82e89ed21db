/*
 * Gives scripts two functions with C linkage that work on one facade object, made by PromotionInit
 * and used by PromotionHide.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionEntryPoints.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/FGWSDKFramework.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"

#include <memory>

namespace gloamwick {
namespace {

std::unique_ptr<farrowgate::FGWSDKFramework>& SharedFacade() {
    static std::unique_ptr<farrowgate::FGWSDKFramework> facade;
    return facade;
}

} // namespace

extern "C" void PromotionInit(const char*) {
    // Replacing the facade loses no promotion state, since that is static; initPromote then takes
    // the old view out.
    SharedFacade() = std::make_unique<farrowgate::FGWSDKFramework>();
    SharedFacade()->initPromote(farrowgate::PromotionSettings::Current().catalogueNumber);
}

extern "C" void PromotionHide() {
    if (SharedFacade()) SharedFacade()->hidePromote();
}

} // namespace gloamwick

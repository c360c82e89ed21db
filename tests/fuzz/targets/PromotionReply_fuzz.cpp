// The promotion and notice servers' replies go through the SDK's JSON reader, then the views pick
// their members out; the same bytes as the promotion settings file go through its strict reader.
#include "tests/fuzz/FuzzSupport.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/JSONSerialization.h"

namespace {

void Walk(const gloamwick::farrowgate::native::JSONValue& value) {
    (void)value.findString("downloadurl");
    (void)value.findString("imgurl");
    (void)value.findString("notice");
    for (const auto& item : value.items)
        Walk(item);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloamwick::fuzz;
    namespace fg = gloamwick::farrowgate;
    SetUpOnce();
    const std::string text(Text(data, size));
    try {
        std::string problem;
        const auto reply = fg::native::JSONSerialization::JSONObjectWithData(text, &problem);
        if (reply)
            Walk(*reply);
        else if (problem.empty())
            Fail("a refused reply without a reason");
    } catch (const std::exception& e) {
        Fail(std::string("reading a server reply threw: ") + e.what());
    }
    Write(UserDir(), "promotion.json", text);
    try {
        (void)fg::PromotionSettings::FromFile(UserDir() / "promotion.json");
    } catch (const fg::PromotionSettings::Error& e) {
        if (std::string_view(e.what()).find("promotion.json") == std::string_view::npos)
            Fail(std::string("the settings error does not name the file: ") + e.what());
    } catch (const std::exception& e) {
        Fail(std::string("not a settings error: ") + e.what());
    }
    ClearAndCheckFolder();
    return 0;
}

// The options record's text, read with the reader the progress record uses for it; after its checks
// every option is one the game can use.
#include "tests/fuzz/FuzzSupport.h"

#include "engine/content/ArgumentException.h"
#include "engine/content/JsonUtility.h"
#include "game/core/SettingsRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloamwick::fuzz;
    SetUpOnce();
    gloamwick::SettingsRecord record;
    try {
        engine::JsonUtility::FromJsonOverwrite(std::string(Text(data, size)), record);
    } catch (const engine::ArgumentException&) {
        return 0; // the progress record keeps such a text aside
    } catch (const std::exception& e) {
        Fail(std::string("reading the options threw: ") + e.what());
    }
    record.Validate();
    if (!(record.SfxVolume >= 0.0f && record.SfxVolume <= 1.0f) ||
        !(record.MusicVolume >= 0.0f && record.MusicVolume <= 1.0f))
        Fail("a volume outside 0 to 1 passed the checks");
    if (record.Language < 0 || record.Language >= gloamwick::SettingsRecord::DefaultLanguageCount)
        Fail("a language outside the game's languages passed the checks");
    return 0;
}

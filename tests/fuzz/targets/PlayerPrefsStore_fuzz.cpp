// The key-value store's own file, as the game finds it at start. Whatever it holds, the game goes on,
// and after the next save the bytes it found are still on disk: as the backup, or kept aside.
#include "tests/fuzz/FuzzSupport.h"

#include "engine/Engine.h"
#include "engine/content/PlayerPrefs.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

bool SomeFileHolds(const std::filesystem::path& folder, const std::string& bytes) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        if (std::string((std::istreambuf_iterator<char>(in)), {}) == bytes) return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloamwick::fuzz;
    SetUpOnce();
    const std::string bytes(Text(data, size));
    Write(UserDir(), "playerprefs.json", bytes);
    engine::Engine::Reset();
    try {
        (void)engine::PlayerPrefs::GetString("Progress");
        (void)engine::PlayerPrefs::GetInt("Count");
        (void)engine::PlayerPrefs::GetFloat("Volume");
        engine::PlayerPrefs::SetString("fuzz.marker", "written");
        if (!bytes.empty() && !SomeFileHolds(UserDir(), bytes))
            Fail("the store the game found is lost after a save");
        engine::Engine::Reset();
        if (engine::PlayerPrefs::GetString("fuzz.marker") != "written")
            Fail("a saved value does not read back");
    } catch (const std::exception& e) {
        Fail(std::string("the store threw: ") + e.what());
    }
    engine::Engine::Reset();
    ClearAndCheckFolder();
    return 0;
}

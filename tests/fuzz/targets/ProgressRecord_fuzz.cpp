// The saved progress text, read the way the game reads it at start: from the key-value store.
#include "tests/fuzz/FuzzSupport.h"

#include "engine/Engine.h"
#include "engine/content/PlayerPrefs.h"
#include "game/core/ProgressRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloamwick::fuzz;
    using gloamwick::ProgressRecord;
    using gloamwick::SaveRecord;
    SetUpOnce();
    if (size == 0) return 0; // nothing stored: the new record, not the reader's business
    engine::PlayerPrefs::SetString(SaveRecord::PrefsKey, std::string(Text(data, size)));
    engine::Engine::Reset(); // as the next start of the game would find it
    // The store keeps text as UTF-8 (a byte that is not becomes U+FFFD): the text is what it holds.
    const std::string text = engine::PlayerPrefs::GetString(SaveRecord::PrefsKey, "");

    try {
        ProgressRecord record;
        record.LoadFromPrefs();
        if (!record.IsLoaded) Fail("the record is neither loaded nor new");
        const bool keptAside = engine::PlayerPrefs::GetString(SaveRecord::UnreadableKey, "") == text;
        if (!keptAside && engine::PlayerPrefs::GetString(SaveRecord::PrefsKey, "") != text)
            Fail("a stored text that was read is gone from the store");
        // What the game saves, it reads back without keeping anything aside.
        record.SaveToPrefs();
        engine::Engine::Reset();
        ProgressRecord again;
        again.LoadFromPrefs();
        const std::string aside = engine::PlayerPrefs::GetString(SaveRecord::UnreadableKey, "");
        if (!keptAside && !aside.empty()) Fail("a record the game saved does not read back");
        if (again.ToJson() != record.ToJson()) Fail("a record the game saved reads back different");
    } catch (const std::exception& e) {
        Fail(std::string("loading the saved progress threw: ") + e.what());
    }
    engine::Engine::Reset();
    ClearAndCheckFolder();
    return 0;
}

/*
 * Loads each input as the prefab prefabs/Fuzz.json, going through LoadPrefab instead of the typed
 * Load that LoadAsset uses, and resets the engine afterwards.
 */
#include "tests/fuzz/FuzzAsset.h"

#include "engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloamwick::fuzz;
    SetUpOnce();
    engine::ContentFolder::SetRoot(ContentDir());
    Write(ContentDir(), "prefabs/Fuzz.json", Text(data, size));
    ExpectLoadOrContentError("prefabs/Fuzz.json",
                             [] { (void)engine::Resources::LoadPrefab("prefabs/Fuzz.json"); });
    engine::Engine::Reset();
    ClearAndCheckFolder();
    return 0;
}

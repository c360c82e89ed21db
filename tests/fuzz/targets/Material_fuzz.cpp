/*
 * Loads each input as fuzz.mat into a Material, or expects a permitted error.
 */
#include "tests/fuzz/FuzzAsset.h"

#include "engine/rendering/Material.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gloamwick::fuzz::LoadAsset<engine::Material>("fuzz.mat", gloamwick::fuzz::Text(data, size));
    return 0;
}

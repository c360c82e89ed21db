/*
 * Loads each input as fuzz.skeleton into a SkeletonData, or expects a permitted error.
 */
#include "tests/fuzz/FuzzAsset.h"

#include "kits/skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gloamwick::fuzz::LoadAsset<skeleton::SkeletonData>("fuzz.skeleton", gloamwick::fuzz::Text(data, size));
    return 0;
}

/*
 * Loads each input as fuzz.controller into an AnimatorController, accepting either success or a
 * permitted engine error.
 */
#include "tests/fuzz/FuzzAsset.h"

#include "engine/animation/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gloamwick::fuzz::LoadAsset<engine::AnimatorController>("fuzz.controller",
                                                           gloamwick::fuzz::Text(data, size));
    return 0;
}

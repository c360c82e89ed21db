/*
 * Loads each input as fuzz.mixer into an AudioMixer, or expects a permitted error.
 */
#include "tests/fuzz/FuzzAsset.h"

#include "engine/audio/AudioMixer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gloamwick::fuzz::LoadAsset<engine::AudioMixer>("fuzz.mixer", gloamwick::fuzz::Text(data, size));
    return 0;
}

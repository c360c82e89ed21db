/*
 * Loads each input as the behaviour tree fuzz.bt and instantiates whatever loaded.
 */
#include "tests/fuzz/targets/BehaviourGraph.h"

#include "kits/behaviour/BehaviourTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gloamwick::fuzz::LoadGraph<behaviour::BehaviourTreeAsset>("fuzz.bt", gloamwick::fuzz::Text(data, size));
    return 0;
}

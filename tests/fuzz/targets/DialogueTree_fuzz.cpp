/*
 * Loads each input as the dialogue tree fuzz.dialogue and, if that succeeds, instantiates it too.
 */
#include "tests/fuzz/targets/BehaviourGraph.h"

#include "kits/behaviour/DialogueTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gloamwick::fuzz::LoadGraph<behaviour::DialogueTreeAsset>("fuzz.dialogue",
                                                             gloamwick::fuzz::Text(data, size));
    return 0;
}

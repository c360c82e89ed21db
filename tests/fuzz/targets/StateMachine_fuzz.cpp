/*
 * Hands the fuzzer's bytes, as text, to LoadGraph as a state machine asset named fuzz.fsm.
 */
#include "tests/fuzz/targets/BehaviourGraph.h"

#include "kits/behaviour/StateMachine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gloamwick::fuzz::LoadGraph<behaviour::StateMachineAsset>("fuzz.fsm", gloamwick::fuzz::Text(data, size));
    return 0;
}

/*
 * Keeps one process-wide table from class name to factory, filled by RegisterType and searched by
 * FindType, which gives null for an unknown name.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include <map>

namespace engine {

namespace {
// Built on first use, so registrations made during static initialisation always find it ready.
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Types() {
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> types;
    return types;
}
} // namespace

void StateMachineBehaviour::RegisterType(std::string name, Factory factory) {
    Types()[std::move(name)] = std::move(factory);
}

const StateMachineBehaviour::Factory* StateMachineBehaviour::FindType(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it != types.end() ? &it->second : nullptr;
}

} // namespace engine

/*
 * Turns parameters and layers that refer to each other by name into ones linked by index and hash.
 * The add methods append without checking anything, so faults such as duplicate names surface in
 * Build. Build goes through the parameters first and then each layer, filling in hashes,
 * transition targets and condition indices in place and gathering the clips the states play. The
 * two Find methods compare the hashes that Build writes, so they are meant to be used after it.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
    parameters_.push_back(std::move(parameter));
}

void AnimatorController::AddLayer(AnimatorControllerLayer layer) {
    layers_.push_back(std::move(layer));
}

namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Equality is limited to Int, while Greater and Less also take Float: Equals on a Float parameter
// gives false, and Build then rejects the condition.
bool ModeFits(Mode mode, Type type) {
    switch (mode) {
    case Mode::If:
    case Mode::IfNot:
        return type == Type::Bool || type == Type::Trigger;
    case Mode::Greater:
    case Mode::Less:
        return type == Type::Float || type == Type::Int;
    case Mode::Equals:
    case Mode::NotEqual:
        return type == Type::Int;
    }
    return false;
}

} // namespace

// Entries are changed as the loops reach them, so a throw leaves the earlier ones resolved and the
// rest untouched. Do not use a controller whose Build threw.
void AnimatorController::Build() {
    const std::string who =
        name().empty() ? std::string("animator controller") : "controller \"" + name() + "\"";
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        auto& p = parameters_[i];
        p.nameHash = Animator::StringToHash(p.name);
        for (std::size_t j = 0; j < i; ++j)
            if (parameters_[j].name == p.name)
                throw std::invalid_argument(who + ": parameter \"" + p.name + "\" is declared twice");
    }
    // Both searches run to the end without stopping at a match, which relies on names being
    // unique. Parameters have been checked by now; a duplicate state further down the layer still
    // makes Build throw when the state loop reaches it.
    auto resolve = [&](AnimatorStateTransition& t, const AnimatorControllerLayer& layer,
                       const std::string& from) {
        // Cleared first so that an index from an earlier Build cannot hide a name that no longer
        // matches.
        t.destinationIndex = -1;
        for (std::size_t s = 0; s < layer.states.size(); ++s)
            if (layer.states[s].name == t.destination) t.destinationIndex = static_cast<int>(s);
        if (t.destinationIndex < 0)
            throw std::invalid_argument(who + ": transition from " + from + " goes to \"" + t.destination +
                                        "\", which is not a state of layer \"" + layer.name + "\"");
        for (AnimatorCondition& c : t.conditions) {
            c.parameterIndex = -1;
            for (std::size_t p = 0; p < parameters_.size(); ++p)
                if (parameters_[p].name == c.parameter) c.parameterIndex = static_cast<int>(p);
            if (c.parameterIndex < 0)
                throw std::invalid_argument(who + ": a condition of the transition from " + from + " to \"" +
                                            t.destination + "\" tests \"" + c.parameter +
                                            "\", which is not a parameter");
            if (!ModeFits(c.mode, parameters_[static_cast<std::size_t>(c.parameterIndex)].type))
                throw std::invalid_argument(who + ": a condition of the transition from " + from + " to \"" +
                                            t.destination + "\" cannot test \"" + c.parameter +
                                            "\" that way for its kind");
        }
    };
    // The list is gathered afresh, so building again after adding layers does not keep old
    // entries.
    clips_.clear();
    for (AnimatorControllerLayer& layer : layers_) {
        if (layer.states.empty())
            throw std::invalid_argument(who + ": layer \"" + layer.name + "\" has no states");
        // With two states, 0 and 1 pass while -1 and 2 throw.
        if (layer.defaultState < 0 || layer.defaultState >= static_cast<int>(layer.states.size()))
            throw std::invalid_argument(who + ": the default state of layer \"" + layer.name +
                                        "\" is not one of it");
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            AnimatorState& state = layer.states[s];
            for (std::size_t o = 0; o < s; ++o)
                if (layer.states[o].name == state.name)
                    throw std::invalid_argument(who + ": layer \"" + layer.name + "\" has two states \"" +
                                                state.name + "\"");
            state.nameHash = Animator::StringToHash(state.name);
            // State "Run" in layer "Base" gets the hash of "Base.Run", which tells it apart from a
            // "Run" in another layer.
            state.fullPathHash = Animator::StringToHash(layer.name + "." + state.name);
            for (auto& t : state.transitions)
                resolve(t, layer, "\"" + state.name + "\"");
            // States without a clip add nothing. Clips are compared by pointer, so two clip
            // objects with equal contents are both listed.
            if (state.clip && std::find(clips_.begin(), clips_.end(), state.clip) == clips_.end())
                clips_.push_back(state.clip);
        }
        // An exit time alone is not enough here: the transition still needs at least one
        // condition.
        for (auto& t : layer.anyStateTransitions) {
            // It would be taken again in every frame.
            if (t.conditions.empty())
                throw std::invalid_argument(who + ": a transition from any state to \"" + t.destination +
                                            "\" has no conditions");
            resolve(t, layer, "any state");
        }
    }
}

int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// A layer index out of range gives -1, the same answer as an unknown state. A short name is looked
// up only within the given layer.
int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

} // namespace engine

#pragma once
#include "engine/ClassRegistry.h"
#include "engine/Object.h"
#include "engine/animation/AnimatorStateInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;

// Script attached to a state of a controller. Each Animator has its own instance per state, made
// when the Animator binds its controller. In a frame, a layer's callbacks run in this order:
// OnStateExit of the state it leaves, OnStateEnter of the state it enters (in the frame it enters),
// OnStateUpdate of the current state in every later frame it stays.
class StateMachineBehaviour : public Object {
  public:
    virtual void OnStateEnter(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                              int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                               int /*layerIndex*/) {}
    virtual void OnStateExit(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {}

    // State behaviour classes by name, for controllers read from content.
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static void RegisterType(std::string name, Factory factory);
    static const Factory* FindType(std::string_view name);
};

} // namespace engine

// Makes a state behaviour class known by its name: GLOAMWICK_STATE_BEHAVIOUR(StateTimeout); in its
// .cpp file, inside its namespace.
#define GLOAMWICK_STATE_BEHAVIOUR(T)                                                                         \
    [[maybe_unused]] static const bool GLOAMWICK_CLASS_CONCAT(gloamwickStateBehaviour_, T) = [] {            \
        ::engine::StateMachineBehaviour::RegisterType(#T, [] { return std::make_unique<T>(); });             \
        return true;                                                                                         \
    }()

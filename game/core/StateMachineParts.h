#pragma once
// What the plain and the animator-driven state machines share: one state object per state class,
// looked up by class, and the list of StateChanged subscribers.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace gloamwick::detail {

template <class State> using StatesByClass = std::unordered_map<std::type_index, std::unique_ptr<State>>;

// Checks a new state and gives back its class. A second state of a class already added is refused:
// the machine changes state by class, so it could never be reached.
template <class State>
std::type_index CheckNewState(const StatesByClass<State>& states, const State* state, const char* machine) {
    if (state == nullptr) throw std::invalid_argument(std::string(machine) + ": no state to add");
    const std::type_index type(typeid(*state));
    if (states.contains(type))
        throw std::logic_error(std::string(machine) +
                               ": a state of this class was added before: " + type.name());
    return type;
}

// The state of class R; a class that was never added is refused before anything changes.
template <class R, class State>
State* FindStateOfClass(const StatesByClass<State>& states, const char* machine) {
    auto found = states.find(std::type_index(typeid(R)));
    if (found == states.end())
        throw std::logic_error(std::string(machine) +
                               ": no state of this class was added: " + typeid(R).name());
    return found->second.get();
}

template <class Handler> class StateChangedListeners {
  public:
    void Add(Handler handler) {
        if (handler) handlers_.push_back(handler);
    }
    void Remove(Handler handler) {
        for (std::size_t i = handlers_.size(); i-- > 0;) {
            if (handlers_[i] == handler) {
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    void Raise() const {
        for (std::size_t i = 0; i < handlers_.size(); ++i)
            if (handlers_[i].IsAlive()) handlers_[i]();
    }

  private:
    std::vector<Handler> handlers_;
};

} // namespace gloamwick::detail

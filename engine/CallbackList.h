#pragma once
#include "engine/Debug.h"

#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// The handlers of one engine or kit callback (a device attached, an animation track ended). Adding
// gives an id that removes the handler again. A raise calls the handlers added before it began, in
// the order added, so a handler may add or remove handlers while it runs; one that throws is logged
// and the others still run, as with any engine callback.
template <class... Args> class CallbackList {
  public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        if (!handler) return 0;
        const int id = ++lastId_;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }

    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }

    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        const auto snapshot = handlers_;
        for (const auto& [id, handler] : snapshot) {
            try {
                handler(args...);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }

    int Count() const { return static_cast<int>(handlers_.size()); }
    bool empty() const { return handlers_.empty(); }
    void Clear() { handlers_.clear(); }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

} // namespace engine

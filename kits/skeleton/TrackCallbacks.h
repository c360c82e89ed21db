#pragma once
#include "engine/Debug.h"

#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace skeleton {

// The handlers of one animation-state callback, called in the order they were added. A handler
// may add or remove handlers while it runs (the call goes on with the list it started with); one
// that throws is logged and the others still run, so the state stays consistent.
template <class... Args> class TrackCallbacks {
  public:
    using Handler = std::function<void(Args...)>;

    // The id removes it again.
    int Add(Handler handler) {
        const int id = nextId_++;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    bool empty() const { return handlers_.empty(); }
    int count() const { return static_cast<int>(handlers_.size()); }

    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        const auto handlers = handlers_;
        for (const auto& [id, handler] : handlers) {
            try {
                handler(args...);
            } catch (const std::exception& e) {
                engine::Debug::LogException(e);
            } catch (...) {
                engine::Debug::LogException(std::current_exception());
            }
        }
    }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

} // namespace skeleton

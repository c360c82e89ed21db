#pragma once
#include "engine/Debug.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The handlers of one engine or kit callback (a scene loaded, a device attached, an animation track
// ended). Adding gives an id that removes the handler again. A raise calls the handlers added before
// it began, in the order added; a handler may add or remove handlers while it runs: one added meanwhile
// waits for the next raise, one removed meanwhile is not called any more. A handler that throws is
// logged and the others still run, as with any engine callback.
template <class... Args> class CallbackList {
  public:
    using Handler = std::function<void(Args...)>;

    CallbackList() = default;
    // A copy has the handlers, never the raises running on the original.
    CallbackList(const CallbackList& other) : handlers_(Live(other.handlers_)), lastId_(other.lastId_) {}
    CallbackList& operator=(const CallbackList& other) {
        if (this != &other) {
            Clear();
            for (auto& entry : Live(other.handlers_))
                handlers_.push_back(std::move(entry));
            lastId_ = other.lastId_;
        }
        return *this;
    }
    // A handler may destroy the list's owner: the raises still running stop at once.
    ~CallbackList() {
        for (RaiseFrame* frame = raise_; frame != nullptr; frame = frame->outer)
            frame->destroyed = true;
    }

    int Add(Handler handler) {
        if (!handler) return 0;
        const int id = ++lastId_;
        handlers_.emplace_back(id, std::make_shared<const Handler>(std::move(handler)));
        return id;
    }

    // During a raise the entry only goes empty, so the raise's walk keeps its place.
    void Remove(int id) {
        auto it = std::find_if(handlers_.begin(), handlers_.end(),
                               [id](const auto& entry) { return entry.first == id; });
        if (it == handlers_.end()) return;
        if (raise_ != nullptr) {
            it->second = nullptr;
            removedDuringRaise_ = true;
        } else {
            handlers_.erase(it);
        }
    }

    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        const int lastBefore = lastId_;
        RaiseFrame frame{raise_};
        raise_ = &frame;
        // Ids grow in the order of adding, so the handlers added during this raise are at the end.
        for (std::size_t i = 0; i < handlers_.size() && handlers_[i].first <= lastBefore; ++i) {
            if (!handlers_[i].second) continue;
            // Held: a handler that adds one may move the list under the running handler, and one
            // that removes itself must live until it returns. Sharing it allocates nothing.
            const std::shared_ptr<const Handler> handler = handlers_[i].second;
            try {
                (*handler)(args...);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
            if (frame.destroyed) return;
        }
        raise_ = frame.outer;
        if (raise_ == nullptr && removedDuringRaise_) {
            std::erase_if(handlers_, [](const auto& entry) { return !entry.second; });
            removedDuringRaise_ = false;
        }
    }

    int Count() const {
        return static_cast<int>(std::count_if(handlers_.begin(), handlers_.end(),
                                              [](const auto& entry) { return bool(entry.second); }));
    }
    bool empty() const { return Count() == 0; }
    void Clear() {
        if (raise_ == nullptr) {
            handlers_.clear();
            return;
        }
        for (auto& entry : handlers_)
            entry.second = nullptr;
        removedDuringRaise_ = true;
    }

  private:
    using Entries = std::vector<std::pair<int, std::shared_ptr<const Handler>>>;
    // One per raise running on this list, innermost first.
    struct RaiseFrame {
        RaiseFrame* outer = nullptr;
        bool destroyed = false;
    };

    static Entries Live(const Entries& entries) {
        Entries live;
        for (const auto& entry : entries)
            if (entry.second) live.push_back(entry);
        return live;
    }

    // Mutable: a raise that ends tidies the entries its handlers removed.
    mutable Entries handlers_;
    mutable RaiseFrame* raise_ = nullptr;
    mutable bool removedDuringRaise_ = false;
    int lastId_ = 0;
};

} // namespace engine

#pragma once
#include "game/core/ScheduledRoutine.h"

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

namespace gloamwick {

// A scheduled routine written as a C++20 generator: each co_yield hands over the game time of the next
// step (usually Scheduler::TimeAfter(seconds), or 0 for the next run), and returning ends it.
//
//   ScheduledCoroutine<struct FadeOut> Fade(AudioSource& source) {
//       while (source.volume() > 0) { ...; co_yield 0; }
//   }
//
// The kind tag names what the routine does, so that Scheduler::Remove can stop a running routine of
// that kind by being given a fresh one.
template <class KindTag = void> class [[nodiscard]] ScheduledCoroutine final : public ScheduledRoutine {
  public:
    struct promise_type {
        float current = 0.0f;
        std::exception_ptr error;

        ScheduledCoroutine get_return_object() {
            return ScheduledCoroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(float next) noexcept {
            current = next;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    ScheduledCoroutine(ScheduledCoroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ScheduledCoroutine& operator=(ScheduledCoroutine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~ScheduledCoroutine() override {
        if (handle_) handle_.destroy();
    }

    bool MoveNext() override {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
        return !handle_.done();
    }
    float Current() const override { return handle_ ? handle_.promise().current : 0.0f; }

    std::type_index Kind() const override {
        if constexpr (std::is_void_v<KindTag>)
            return typeid(ScheduledCoroutine);
        else
            return typeid(KindTag*); // a tag may stay incomplete
    }

  private:
    explicit ScheduledCoroutine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

} // namespace gloamwick

#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class MonoBehaviour;
namespace detail {
struct CoroutineState;
}

// The engine's coroutines on C++20 coroutines. A member function returning Coroutine is written
// with co_await on one of the waits below (or co_yield nullptr for "the next frame") and started with
// MonoBehaviour::StartCoroutine, which runs it at once up to its first wait.
class [[nodiscard]] Coroutine {
  public:
    struct promise_type {
        detail::CoroutineState* state = nullptr;
        std::exception_ptr error;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        // co_yield nullptr waits for the next frame, as a plain yield does in the engine.
        auto yield_value(std::nullptr_t) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Coroutine(Coroutine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the frame over to the engine's scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Waiting on a coroutine inside another runs it as a nested coroutine of the same owner; the
    // outer one goes on when the nested one ends.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle waiting);
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

// What StartCoroutine gives back: enough to stop it or wait for it.
class CoroutineHandle {
  public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool valid() const { return id_ != 0; }
    // True while the coroutine has neither ended nor been stopped.
    bool isRunning() const;

    bool await_ready() const noexcept { return !isRunning(); }
    bool await_suspend(Coroutine::Handle waiting);
    void await_resume() const noexcept {}

    bool operator==(const CoroutineHandle&) const = default;

  private:
    std::uint64_t id_ = 0;
};

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedUpdate, Predicate, Nested };

namespace detail {
// Records the wait on the suspending coroutine's state.
void SetWait(Coroutine::Handle handle, WaitKind kind, double seconds = 0.0,
             std::function<bool()> predicate = {});
} // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

// Game-time seconds: they stop with the time scale. Zero resumes on the next frame.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const { detail::SetWait(h, WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

// Real seconds: they go on at time scale 0.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const { detail::SetWait(h, WaitKind::SecondsRealtime, seconds); }
    void await_resume() const noexcept {}
};

// After the frame has been drawn.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// After the next physics step (fixed steps stop at time scale 0, and so does this wait).
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const { detail::SetWait(h, WaitKind::FixedUpdate); }
    void await_resume() const noexcept {}
};

// Checked once a frame after Update; resumes in the first frame the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) {
        detail::SetWait(h, WaitKind::Predicate, 0.0, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) {
        detail::SetWait(h, WaitKind::Predicate, 0.0, [p = std::move(predicate)] { return !p(); });
    }
    void await_resume() const noexcept {}
};

inline auto Coroutine::promise_type::yield_value(std::nullptr_t) noexcept {
    return NextFrame{};
}

} // namespace engine

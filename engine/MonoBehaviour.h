#pragma once
#include "engine/Component.h"
#include "engine/Coroutine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Collider2D;
class Collision2D;

// Base of the game's scripts. The engine calls a per-frame message only on classes that override
// it. Message methods are public so the engine can see which ones a class overrides.
class MonoBehaviour : public Behaviour {
  public:
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}

    // Contact messages, delivered after the physics step.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(Collision2D* /*collision*/) {}
    virtual void OnCollisionStay2D(Collision2D* /*collision*/) {}
    virtual void OnCollisionExit2D(Collision2D* /*collision*/) {}

    // Runs the coroutine at once up to its first wait; it then belongs to this behaviour and stops
    // when this behaviour's object is deactivated or destroyed (not when it is only disabled).
    // On an inactive object nothing starts and an error is logged, as the engine does.
    CoroutineHandle StartCoroutine(Coroutine coroutine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

    // Calls a method of this class's method table by name after `seconds` of game time.
    void Invoke(std::string_view methodName, float seconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view methodName) const;

    bool hasStarted() const { return started_; }

  private:
    friend class World;
    bool started_ = false;
    bool startQueued_ = false;
    int runListSlot_[4] = {-1, -1, -1, -1}; // update, fixed update, late update, OnGUI
    int pendingSlot_[4] = {-1, -1, -1, -1}; // place among each run list's newcomers
    // The ids of the coroutines it started (some may have ended since), so that stopping them does
    // not search through every running one; and whether it ever used Invoke.
    std::vector<std::uint64_t> coroutineIds_;
    std::size_t pruneCoroutineIdsAt_ = 8;
    bool usedInvokes_ = false;
};

} // namespace engine

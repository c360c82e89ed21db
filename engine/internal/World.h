#pragma once
// The engine's shared state and the operations the object model's files share. Not for the game.
#include "engine/Coroutine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SceneRecord {
    int handle = 0;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool loaded = true;
    // The root objects in order (read through Roots(): a taken-out object leaves a hole here).
    std::vector<std::unique_ptr<GameObject>> rootSlots;
    int rootHoles = 0;
    std::vector<std::unique_ptr<GameObject>>& Roots();
};

namespace detail {
struct CoroutineState {
    Coroutine::Handle handle;
    std::uint64_t id = 0;
    MonoBehaviour* owner = nullptr; // valid while `owner` ref resolves
    Ref<MonoBehaviour> ownerRef;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    int suspendFrame = 0;
    std::uint64_t suspendFixedStep = 0;
    std::function<bool()> predicate;
    std::uint64_t waitingOn = 0;        // nested coroutine this one waits for
    std::vector<std::uint64_t> waiters; // coroutines waiting for this one
    bool running = false;
    bool finished = false; // ended, stopped or failed; frame destroyed
};
void ResetCoroutines();
void ResetInvokes();
} // namespace detail

// The per-frame messages that have a run list, in the order of MonoBehaviour::runListSlot_.
enum class RunListKind : int { Update, FixedUpdate, LateUpdate, OnGUI };
inline constexpr int kRunListCount = 4;

// Run lists of the per-frame messages: sorted by (execution order, creation), changed only between
// passes so that a pass never sees a list move under it.
struct MessageList {
    std::vector<MonoBehaviour*> items;
    std::vector<MonoBehaviour*> pending;
    bool dirty = false;
};

class World {
  public:
    // Objects
    static void RegisterObject(Object& object);
    static void UnregisterObject(Object& object);
    static void RegisterComponent(Component& component);
    static void UnregisterComponent(Component& component);
    static std::vector<Component*>& creationOrder();

    // Scenes
    static SceneRecord& CreateScene(std::string name, std::string path, int buildIndex);
    static SceneRecord* FindScene(int handle);
    static SceneRecord& ActiveScene();
    static void SetActiveScene(int handle);
    static SceneRecord& PersistentScene();
    static std::vector<std::unique_ptr<SceneRecord>>& scenes();
    static void UnloadScene(int handle);
    static std::unique_ptr<GameObject> TakeFromOwner(GameObject& object);
    static void GiveToOwner(std::unique_ptr<GameObject> object, GameObject* parent, int sceneHandle);
    static void SetSceneRecursive(GameObject& object, int sceneHandle);
    // Closes the holes that the objects taken out since the last call left in their owners' lists.
    static void CloseOwnerHoles();
    // A root object that belongs to no scene and is not active in the hierarchy, whatever its own
    // switch says: objects and components made under it do not wake and are not found. Content
    // builds prefabs, clones and scenes this way, then hands them to a scene (GiveToOwner) and
    // wakes them (RefreshActiveInHierarchy) once they are complete.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);

    // Lifecycle
    static void WakeOrEnable(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);
    static void RefreshActiveInHierarchy(GameObject& object);
    static bool batching();
    static void BeginBatch();
    static void EndBatch();
    static void DestroyNow(Object& object);
    static void QueueDestroy(Object& object, float delay);
    static void RunDueDestroys();

    // Messages
    static void RunStarts();
    static void RunList(RunListKind kind);
    static void MergeRunList(MessageList& list, RunListKind kind);
    static void RunOnGUI();
    template <class F> static void Guard(const Object* context, F&& call);

    // Coroutines and timers
    static CoroutineHandle StartCoroutine(MonoBehaviour& owner, Coroutine coroutine);
    static void StopCoroutine(MonoBehaviour& owner, std::uint64_t id);
    static void StopCoroutinesOf(const MonoBehaviour& owner);
    static detail::CoroutineState* FindCoroutine(std::uint64_t id);
    static void ResumeCoroutines(WaitKind phase);
    static void AfterFixedStep();
    static void AddInvoke(MonoBehaviour& target, std::string name, double due);
    static void CancelInvokes(const MonoBehaviour& target, const std::string* name);
    static bool HasInvoke(const MonoBehaviour& target, const std::string* name);
    static void RunInvokes();

    // Frame
    static void RunHooks(FramePhase phase);
    static void ResetAll();
    static std::uint64_t fixedStepCount();
    static void CountFixedStep();
};

} // namespace engine

#include "engine/Debug.h"

namespace engine {
template <class F> void World::Guard(const Object* context, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogException(e, context != nullptr ? std::string_view(context->name()) : std::string_view());
    } catch (...) {
        Debug::LogException(std::current_exception(),
                            context != nullptr ? std::string_view(context->name()) : std::string_view());
    }
}
} // namespace engine

/*
 * Implements delayed calls by method name. The MonoBehaviour methods check or copy their arguments
 * and pass them to World, which keeps all pending calls in one shared list. RunInvokes takes out
 * the calls that are due, sorts them and runs them through the class's method table.
 */
#include "engine/MonoBehaviour.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/internal/World.h"

#include <algorithm>

namespace engine {

namespace {
struct InvokeEntry {
    Ref<MonoBehaviour> target;
    // Serves only as an address to compare with; target is what tells whether the behaviour is
    // still alive.
    const MonoBehaviour* owner = nullptr;
    std::string method;
    double due = 0.0;
    std::uint64_t sequence = 0;
};

struct InvokeStore {
    std::vector<InvokeEntry> entries;
    std::uint64_t nextSequence = 1;
};

InvokeStore& Invokes() {
    static InvokeStore store;
    return store;
}

const std::function<void(Object&)>* FindMethodOf(const ClassInfo& info, std::string_view method) {
    return info.FindMethod(method);
}
} // namespace

void MonoBehaviour::Invoke(std::string_view methodName, float seconds) {
    // An unknown name is reported at the call, and nothing is queued.
    if (FindMethodOf(classInfo(), methodName) == nullptr) {
        Debug::LogError("Trying to Invoke method: " + classInfo().name + "." + std::string(methodName) +
                        " couldn't be called.");
        return;
    }
    // A negative delay counts as zero: -2 asked for at time 10 is due at 10.
    World::AddInvoke(*this, std::string(methodName), Time::timeExact() + std::max(0.0f, seconds));
}

void MonoBehaviour::CancelInvoke() {
    // A null name stands for every method of this behaviour.
    World::CancelInvokes(*this, nullptr);
}

void MonoBehaviour::CancelInvoke(std::string_view methodName) {
    const std::string name(methodName);
    World::CancelInvokes(*this, &name);
}

bool MonoBehaviour::IsInvoking() const {
    return World::HasInvoke(*this, nullptr);
}

bool MonoBehaviour::IsInvoking(std::string_view methodName) const {
    const std::string name(methodName);
    return World::HasInvoke(*this, &name);
}

void World::AddInvoke(MonoBehaviour& target, std::string name, double due) {
    target.usedInvokes_ = true;
    InvokeStore& s = Invokes();
    s.entries.push_back({Ref<MonoBehaviour>(&target), &target, std::move(name), due, s.nextSequence++});
}

void World::CancelInvokes(const MonoBehaviour& target, const std::string* name) {
    // Behaviours that never used Invoke skip the search through the shared list.
    if (!target.usedInvokes_) return;
    std::erase_if(Invokes().entries, [&](const InvokeEntry& e) {
        return e.owner == &target && (name == nullptr || e.method == *name);
    });
}

bool World::HasInvoke(const MonoBehaviour& target, const std::string* name) {
    if (!target.usedInvokes_) return false;
    for (const InvokeEntry& e : Invokes().entries)
        if (e.owner == &target && e.target.get() != nullptr && (name == nullptr || e.method == *name))
            return true;
    return false;
}

void World::RunInvokes() {
    InvokeStore& s = Invokes();
    if (s.entries.empty()) return;
    const double now = Time::timeExact();
    std::vector<InvokeEntry> due;
    // Due calls leave the list before any of them runs, so a method may call Invoke again without
    // disturbing this loop; the new entry waits for the next RunInvokes.
    std::erase_if(s.entries, [&](const InvokeEntry& e) {
        if (e.target.get() == nullptr) return true;
        if (e.due > now) return false;
        due.push_back(e);
        return true;
    });
    std::sort(due.begin(), due.end(), [](const InvokeEntry& a, const InvokeEntry& b) {
        // Calls due at the same time run in the order they were requested.
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (InvokeEntry& e : due) {
        // Resolved again here because an earlier call in this batch may have destroyed the target.
        MonoBehaviour* target = e.target.get();
        if (target == nullptr) continue;
        if (const auto* method = target->classInfo().FindMethod(e.method))
            Guard(target, [&] { (*method)(*target); });
    }
}

namespace detail {
void ResetInvokes() {
    Invokes().entries.clear();
}
} // namespace detail

} // namespace engine

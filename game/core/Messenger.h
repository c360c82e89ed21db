#pragma once
#include "engine/Debug.h"
#include "game/core/EventHandler.h"
#include "game/core/StaticRegistry.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gloamwick {

// Callbacks by integer key, with no, one or two arguments (Messenger<>, Messenger<A>, Messenger<A, B>);
// each variant keeps its own table. A key holds a callback at most once. A broadcast calls the key's
// callbacks from the last added to the first, so a callback may remove itself meanwhile.
template <class... Args> class Messenger {
  public:
    using Callback = EventHandler<struct MessengerTag, Args...>;
    using Entries = std::map<int, std::vector<Callback>>;

    static Entries& Table() { return Shared().entries; }

    static void AddListener(int key, Callback callback) {
        if (!callback) return;
        auto& list = Table()[key];
        for (const Callback& existing : list)
            if (existing == callback) return;
        list.push_back(callback);
    }

    static void RemoveListener(int key, Callback callback) {
        auto found = Table().find(key);
        if (found == Table().end()) return;
        auto& list = found->second;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == callback) {
                list.erase(it);
                return;
            }
        }
    }

    static void Broadcast(int key, Args... args) {
        auto found = Table().find(key);
        if (found == Table().end()) return;
        for (std::size_t i = found->second.size(); i-- > 0;) {
            // Looked up again each time: a callback may remove others, or the key itself.
            auto again = Table().find(key);
            if (again == Table().end()) return;
            if (i >= again->second.size()) continue;
            const Callback callback = again->second[i];
            if (callback.IsAlive()) callback(args...);
        }
    }

    static void RemoveAll(int key) { Table().erase(key); }
    static void Clear() { Table().clear(); }

    static void LogListeners(int key) {
        auto found = Table().find(key);
        if (found == Table().end() || found->second.empty()) {
            engine::Debug::Log("Messenger: key " + std::to_string(key) + " has no listener");
            return;
        }
        std::string text = "Messenger: key " + std::to_string(key) + " has " +
                           std::to_string(found->second.size()) + " listener(s):";
        for (const Callback& callback : found->second) {
            engine::Object* target = callback.TargetObject();
            text +=
                "\n  listener on " + (target != nullptr ? target->name() : std::string("(no engine object)"));
        }
        engine::Debug::Log(text);
    }

  private:
    struct TableOf final : StaticRegistry::Table {
        Entries entries;
        TableOf() { StaticRegistry::Register(this); }
        void Clear() override { entries.clear(); }
    };
    static TableOf& Shared() {
        static TableOf table;
        return table;
    }
};

} // namespace gloamwick

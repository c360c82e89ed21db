/*
 * Keeps callbacks under rising tokens and calls them in the order they were added, logging what
 * one throws so that the rest still run.
 */
#include "engine/content/SceneLoadedEvent.h"

#include "engine/Debug.h"

#include <algorithm>

namespace engine {

int SceneLoadedEvent::Add(Callback callback) {
    const int token = nextToken_++;
    listeners_.push_back({token, std::move(callback)});
    return token;
}

void SceneLoadedEvent::Remove(int token) {
    std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

void SceneLoadedEvent::Invoke(Scene scene, LoadSceneMode mode) {
    // Callbacks may add or remove listeners, so a copy is walked: additions wait for the next
    // raise, and removed ones are skipped below.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [&](const Listener& l) { return l.token == listener.token; });
        if (!stillThere) continue;
        try {
            listener.callback(scene, mode);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

} // namespace engine

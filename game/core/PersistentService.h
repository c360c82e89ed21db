#pragma once
#include "engine/GameObject.h"
#include "game/core/GameManager.h"

namespace gloamwick {

// The component of type T (a service class or an interface one implements) on the persistent object,
// or nullptr without a controller or without such a component. For the services GameManager has no
// accessor for, and for the interfaces through which the core reaches the services above it.
template <class T> T* PersistentService() {
    GameManager* controller = GameManager::Instance();
    if (controller == nullptr) return nullptr;
    return controller->gameObject()->GetComponent<T>();
}

// The same for a service the caller cannot do without: its absence throws NullReferenceException
// naming `what`, as a missing service does everywhere in the game.
template <class T> T& RequiredService(const char* what) {
    if (T* service = PersistentService<T>()) return *service;
    throw engine::NullReferenceException(std::string("no ") + what + " on the persistent object");
}

} // namespace gloamwick

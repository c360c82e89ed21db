#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace gloamwick {

// The scene's full-screen message cover as the level's scripted endings ask for it: shown, it fades
// in and raises GameEvents::MessageFadedIn when it covers the screen. The message panel
// (game/presentation) implements it and registers itself as it wakes; it may be switched off
// between messages, so it is not searched for.
class IMessageCover {
  public:
    virtual ~IMessageCover() = default;
    virtual void FadeIn() = 0;

    // The latest cover that woke and still exists, or nullptr.
    static IMessageCover* Find() { return dynamic_cast<IMessageCover*>(Registered().get()); }
    static void Register(engine::MonoBehaviour* cover) { Registered() = cover; }

  private:
    static engine::Ref<engine::MonoBehaviour>& Registered() {
        static engine::Ref<engine::MonoBehaviour> cover;
        return cover;
    }
};

} // namespace gloamwick

#pragma once
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/ActionCode.h"
#include "game/core/EventHandler.h"
#include "game/core/EventSlot.h"
#include "game/core/NoiseInfo.h"

#include <string>
#include <vector>

namespace gloamwick {

class GameEntity;
class HidingSpot;
class LevelItem;

// The hub through which the game's components tell each other what happened: forty-one events, each
// with its own callback type and an add, a remove and a raise, declared once in GameEventList.h:
//   GameEvents::add_PixelsWiped({this, &Tracker::OnPixelsWiped});
//   GameEvents::RaisePixelsWiped(count);
//
// Rules every subscriber relies on:
// - A raise calls, inside the raiser's call, every callback subscribed when the raise began, in the
//   order of adding. Callbacks added or removed during a raise count from the next raise on.
// - The same callback added twice is called twice; a remove takes away the most recent equal one.
// - An exception from a callback ends the raise: later callbacks are not called, the raiser gets it.
// - The hub outlives every scene. Each component removes every callback it adds (in its disable or
//   destroy message); a callback whose target component has been destroyed anyway is skipped and
//   dropped, never called.
// - Raises happen on the main thread and take no lock and allocate nothing; adding and removing are
//   safe from any thread.
class GameEvents {
  public:
#define GLOAMWICK_GAME_EVENT(Name, ...)                                                                      \
    using Name##Handler = EventHandler<struct Name##Tag __VA_OPT__(, ) __VA_ARGS__>;                         \
    static void add_##Name(Name##Handler handler) {                                                          \
        Name##_.Add(handler);                                                                                \
    }                                                                                                        \
    static void remove_##Name(Name##Handler handler) {                                                       \
        Name##_.Remove(handler);                                                                             \
    }                                                                                                        \
                                                                                                             \
  private:                                                                                                   \
    static EventSlot<Name##Handler> Name##_;                                                                 \
                                                                                                             \
  public:                                                                                                    \
    static constexpr EventRaise<Name##Handler> Raise##Name{&Name##_};
#include "game/core/GameEventList.h"
#undef GLOAMWICK_GAME_EVENT
};

} // namespace gloamwick

#pragma once
#include "engine/math/Vector2.h"

namespace engine {

class EventSystem;
class GameObject;

// The four ways a move can go, as the input modules report them; None when the input is too small.
enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// What an event hands its handlers: the event system it came through, and whether a handler has
// taken care of it.
class BaseEventData {
  public:
    explicit BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem() const { return eventSystem_; }
    GameObject* selectedObject() const;
    void SetSelectedObject(GameObject* selected);

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

  private:
    EventSystem* eventSystem_;
    bool used_ = false;
};

// A move of the selection: the input's vector and the direction it was rounded to.
class AxisEventData : public BaseEventData {
  public:
    using BaseEventData::BaseEventData;
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

// A finger (or the mouse, which is finger 0) on a control: where it is now and where it went down,
// in screen pixels from the bottom-left corner.
class PointerEventData : public BaseEventData {
  public:
    using BaseEventData::BaseEventData;
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
};

} // namespace engine

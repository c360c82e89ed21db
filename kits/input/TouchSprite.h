#pragma once
#include "engine/Ref.h"
#include "engine/Serialization.h"
#include "engine/content/Sprite.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Image;
class Transform;
} // namespace engine

namespace inputkit {

// The picture of an on-screen control: an idle and a busy sprite and a size in screen pixels, which is
// also the area a touch must begin in. Its object (a child of the control carrying a UI image) is made
// when the control starts; until then it does not exist.
class TouchSprite {
  public:
    std::shared_ptr<engine::Sprite> IdleSprite;
    std::shared_ptr<engine::Sprite> BusySprite;
    engine::Vector2 Size = engine::Vector2(64.0f, 64.0f);

    void VisitFields(engine::FieldVisitor& visitor);

    // Makes the sprite's object under `parent`, at the parent's position.
    void Create(engine::Transform* parent, const std::string& name);
    bool Ready() const;
    engine::GameObject* SpriteObject() const;

    // Screen position of the sprite's centre; only while Ready.
    engine::Vector3 Position() const;
    void SetPosition(const engine::Vector3& position);

    // Busy while the control is held.
    bool State() const { return busy_; }
    void SetState(bool busy);
    // The sprite shown for the current state.
    const std::shared_ptr<engine::Sprite>& Sprite() const { return busy_ ? BusySprite : IdleSprite; }
    // Shows the current sprite again (after the sprites were changed).
    void Refresh();

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // Whether a screen point lies within the sprite's rectangle around `centre`.
    bool Contains(engine::Vector2 centre, engine::Vector2 point) const;

  private:
    engine::Ref<engine::GameObject> object_;
    engine::Ref<engine::Image> image_;
    bool busy_ = false;
    bool visible_ = false;
};

} // namespace inputkit

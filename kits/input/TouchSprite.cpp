/*
 * Keeps the busy and visible flags apart from the scene object that displays them, so both can be
 * set before Create has made it. Refresh and SetVisible then carry the flags over to the image and
 * the object.
 */
#include "kits/input/TouchSprite.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace inputkit {

void TouchSprite::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("IdleSprite", IdleSprite);
    visitor.Field("BusySprite", BusySprite);
    visitor.Field("Size", Size);
}

void TouchSprite::Create(engine::Transform* parent, const std::string& name) {
    if (Ready()) return;
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetPosition(parent->position());
    object_ = object;
    image_ = object->AddComponent<engine::Image>();
    Refresh();
    // Applies what was requested earlier; without an earlier SetVisible(true) the new object is
    // switched off.
    SetVisible(visible_);
}

bool TouchSprite::Ready() const {
    return static_cast<bool>(object_);
}

engine::GameObject* TouchSprite::SpriteObject() const {
    return object_.get();
}

engine::Vector3 TouchSprite::Position() const {
    return object_->transform()->position();
}

// Dereferences the object unchecked, so call it only while Ready.
void TouchSprite::SetPosition(const engine::Vector3& position) {
    object_->transform()->SetPosition(position);
}

void TouchSprite::SetState(bool busy) {
    busy_ = busy;
    Refresh();
}

void TouchSprite::Refresh() {
    if (engine::Image* image = image_.get()) image->SetSprite(Sprite());
}

void TouchSprite::SetVisible(bool visible) {
    visible_ = visible;
    if (engine::GameObject* object = object_.get(); object != nullptr && object->activeSelf() != visible)
        object->SetActive(visible);
}

bool TouchSprite::Contains(engine::Vector2 centre, engine::Vector2 point) const {
    // Borders count as inside: a 64 by 64 sprite centred at x 100 accepts x from 68 to 132.
    return std::abs(point.x - centre.x) <= Size.x * 0.5f && std::abs(point.y - centre.y) <= Size.y * 0.5f;
}

} // namespace inputkit

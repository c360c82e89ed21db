#pragma once
#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Matrix4x4.h"

#include <vector>

namespace engine {

class Material;

// A full-screen pass over what a camera drew: a component on the camera's object that implements it
// adds itself to the camera while it is enabled (Camera::AddImageEffect).
class ImageEffect {
  public:
    virtual ~ImageEffect() = default;
    // The material the camera's image goes through; none skips the pass.
    virtual const Material* imageEffectMaterial() const = 0;
};

enum class CameraClearFlags { SolidColor = 2, Depth = 3, Nothing = 4 };

// An orthographic camera looking along +z (the game is flat). It sees the renderers whose object
// layer is in its culling mask; cameras draw in order of depth, each over the previous one.
class Camera : public Behaviour {
  public:
    // The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* main();
    // Enabled cameras on active objects, in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras();

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    bool orthographic() const { return true; }

    // Width over height of the screen it draws into.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // Screen points are pixels from the bottom-left corner; viewport points run 0..1 from the
    // bottom-left. z is the distance in front of the camera in world units.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    Matrix4x4 worldToCameraMatrix() const;

    // The image effects, in the order they were added. The one who adds an effect removes it again
    // before it goes (in its OnDisable).
    void AddImageEffect(ImageEffect* effect);
    void RemoveImageEffect(ImageEffect* effect);
    const std::vector<ImageEffect*>& imageEffects() const { return imageEffects_; }
    bool SeesLayer(int layer) const { return (cullingMask_ & (1 << (layer & 31))) != 0; }

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

  private:
    float orthographicSize_ = 5.0f;
    int cullingMask_ = -1;
    // The engine's default backdrop for a new camera.
    Color backgroundColor_ = Color(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 0.0f);
    float depth_ = 0.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    std::vector<ImageEffect*> imageEffects_;
};

} // namespace engine

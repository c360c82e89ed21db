/*
 * Keeps shader values in one list per kind and finds them by integer id with a linear scan. The
 * setters go through Put and the lookups through Find, so an id appears at most once in a list.
 * The lists know nothing of each other: one id can hold a float and a texture side by side.
 */
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/Matrix4x4.h"

#include <memory>
#include <vector>

namespace engine {

class Texture2D;

// Named shader values, keyed by Shader::PropertyToID, as a material or a property block holds them.
// A handful of properties per material, so flat lists beat maps.
class MaterialProperties {
  public:
    void SetFloat(int id, float value) { Put(floats_, id, value); }
    void SetColor(int id, Color value) { Put(colors_, id, value); }
    void SetMatrix(int id, const Matrix4x4& value) { Put(matrices_, id, value); }
    void SetTexture(int id, std::shared_ptr<Texture2D> value) { Put(textures_, id, std::move(value)); }
    void SetTextureOffset(int id, Vector2 value) { Put(offsets_, id, value); }
    void SetTextureScale(int id, Vector2 value) { Put(scales_, id, value); }

    const float* FindFloat(int id) const { return Find(floats_, id); }
    const Color* FindColor(int id) const { return Find(colors_, id); }
    const Matrix4x4* FindMatrix(int id) const { return Find(matrices_, id); }
    // There are two levels of absence here: a null result means the id was never set, while a
    // result pointing at an empty shared_ptr means it was set to no texture.
    const std::shared_ptr<Texture2D>* FindTexture(int id) const { return Find(textures_, id); }
    const Vector2* FindTextureOffset(int id) const { return Find(offsets_, id); }
    const Vector2* FindTextureScale(int id) const { return Find(scales_, id); }

    bool Has(int id) const {
        return FindFloat(id) || FindColor(id) || FindMatrix(id) || FindTexture(id) || FindTextureOffset(id) ||
               FindTextureScale(id);
    }
    bool empty() const {
        return floats_.empty() && colors_.empty() && matrices_.empty() && textures_.empty() &&
               offsets_.empty() && scales_.empty();
    }
    // Assigning a fresh object empties every list, including lists added later, and gives up this
    // object's share in its textures.
    void Clear() { *this = MaterialProperties(); }

  private:
    template <class T> struct Entry {
        int id;
        T value;
    };
    // Overwrites in place when the id is known, which keeps ids unique: setting id 7 to 0.5 and
    // then to 0.8 leaves one entry holding 0.8.
    template <class T> static void Put(std::vector<Entry<T>>& list, int id, T value) {
        for (auto& e : list)
            if (e.id == id) {
                e.value = std::move(value);
                return;
            }
        list.push_back({id, std::move(value)});
    }
    // The address points into the vector, so it must not be kept across a Put that adds an entry
    // or across Clear.
    template <class T> static const T* Find(const std::vector<Entry<T>>& list, int id) {
        for (const auto& e : list)
            if (e.id == id) return &e.value;
        return nullptr;
    }

    std::vector<Entry<float>> floats_;
    std::vector<Entry<Color>> colors_;
    std::vector<Entry<Matrix4x4>> matrices_;
    std::vector<Entry<std::shared_ptr<Texture2D>>> textures_;
    std::vector<Entry<Vector2>> offsets_;
    std::vector<Entry<Vector2>> scales_;
};

} // namespace engine

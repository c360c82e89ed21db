#pragma once
// How a class tells the engine its serialized fields: once, in declaration order, through a
// visitor. The same list serves scene and prefab loading, Instantiate, JsonUtility and saving.
//
//   class Door : public MonoBehaviour {
//   public:
//       float OpenTime = 0.5f;
//       Ref<Transform> Hinge;
//       void VisitFields(FieldVisitor& v) override {
//           MonoBehaviour::VisitFields(v); // the base's fields come first
//           v.Field("OpenTime", OpenTime);
//           v.Field("Hinge", Hinge);
//       }
//   };
//
// A plain record (a struct that is not an engine object) has the same member function without
// `override`, and is written and read as a nested object.
#include "engine/Ref.h"
#include "engine/UnityEvent.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Asset;
class FieldVisitor;

// A field that holds a reference to an engine object (or an interface one implements).
struct ObjectReferenceSlot {
    std::type_index type;             // the declared type of the reference
    std::function<Object*()> get;     // the object it reaches now (nullptr if none)
    std::function<bool(Object*)> set; // false when the object is not of the declared type
};

// A field that holds a shared asset (texture, sprite, clip, controller...), written as its path.
struct AssetReferenceSlot {
    std::type_index type;
    std::function<std::shared_ptr<Asset>()> get;
    std::function<bool(std::shared_ptr<Asset>)> set;
};

// One element of an array field, visited through the same visitor.
using ElementVisit = std::function<void(FieldVisitor&, std::size_t index)>;

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
concept Record = requires(T& t, FieldVisitor& v) {
    t.VisitFields(v);
};
} // namespace detail

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    // The primitive kinds. A reader assigns, a writer reads; both see the same calls in order.
    virtual void Value(std::string_view name, bool& value) = 0;
    virtual void Value(std::string_view name, std::int32_t& value) = 0;
    virtual void Value(std::string_view name, float& value) = 0;
    virtual void Value(std::string_view name, std::string& value) = 0;
    virtual void Value(std::string_view name, Vector2& value) = 0;
    virtual void Value(std::string_view name, Vector3& value) = 0;
    virtual void Value(std::string_view name, Quaternion& value) = 0;
    virtual void Value(std::string_view name, Color& value) = 0;
    virtual void Value(std::string_view name, Color32& value) = 0;
    virtual void Value(std::string_view name, Rect& value) = 0;
    virtual void Value(std::string_view name, Bounds& value) = 0;
    // An array: the visitor reads or sets `size` (a reader resizes through `resize`), then visits
    // each element with `element`.
    virtual void Array(std::string_view name, std::size_t size,
                       const std::function<void(std::size_t)>& resize, const ElementVisit& element) = 0;
    // A nested record: its fields are visited inside.
    virtual void Record(std::string_view name, const std::function<void(FieldVisitor&)>& fields) = 0;
    virtual void Reference(std::string_view name, const ObjectReferenceSlot& slot) = 0;
    virtual void AssetReference(std::string_view name, const AssetReferenceSlot& slot) = 0;
    virtual void Event(std::string_view name, UnityEvent& event) = 0;

    // Every field goes through here; enums travel as their numbers.
    template <class T> void Field(std::string_view name, T& value);
};

template <class T> void FieldVisitor::Field(std::string_view name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        auto number = static_cast<std::int32_t>(value);
        Value(name, number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, int>) {
        Value(name, static_cast<std::int32_t&>(value));
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        // Packed bools have no bool& to hand out: go through a copy of each.
        Array(
            name, value.size(), [&value](std::size_t n) { value.resize(n); },
            [&value](FieldVisitor& v, std::size_t i) {
                bool element = value[i];
                v.Field({}, element);
                value[i] = element;
            });
    } else if constexpr (detail::IsVector<T>::value) {
        Array(
            name, value.size(), [&value](std::size_t n) { value.resize(n); },
            [&value](FieldVisitor& v, std::size_t i) { v.Field({}, value[i]); });
    } else if constexpr (detail::IsArray<T>::value) {
        Array(
            name, value.size(), [](std::size_t) {},
            [&value](FieldVisitor& v, std::size_t i) {
                if (i < value.size()) v.Field({}, value[i]);
            });
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = std::remove_reference_t<decltype(*value.get())>;
        Reference(name, ObjectReferenceSlot{typeid(Target),
                                            [&value]() -> Object* {
                                                Target* t = value.get();
                                                if constexpr (std::is_base_of_v<Object, Target>)
                                                    return t;
                                                else
                                                    return dynamic_cast<Object*>(t);
                                            },
                                            [&value](Object* o) {
                                                if (o == nullptr) {
                                                    value = nullptr;
                                                    return true;
                                                }
                                                auto* t = dynamic_cast<Target*>(o);
                                                value = t;
                                                return t != nullptr;
                                            }});
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        using Target = typename T::element_type;
        AssetReference(name, AssetReferenceSlot{typeid(Target),
                                                [&value]() -> std::shared_ptr<Asset> {
                                                    return std::static_pointer_cast<Asset>(value);
                                                },
                                                [&value](std::shared_ptr<Asset> a) {
                                                    if (!a) {
                                                        value.reset();
                                                        return true;
                                                    }
                                                    auto t = std::dynamic_pointer_cast<Target>(a);
                                                    value = t;
                                                    return t != nullptr;
                                                }});
    } else if constexpr (std::is_same_v<T, UnityEvent>) {
        Event(name, value);
    } else if constexpr (detail::Record<T>) {
        Record(name, [&value](FieldVisitor& v) { value.VisitFields(v); });
    } else {
        Value(name, value);
    }
}

} // namespace engine

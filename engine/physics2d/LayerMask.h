#pragma once
#include "engine/Serialization.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A set of layers as bits (bit n is layer n), for queries and for what a component should see.
// Serialized as a record with one field, "value".
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    // The layer of that name in the project settings, -1 when none has it.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    // The bits of the named layers; names no layer has are left out.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    static int GetMask(const std::vector<std::string>& layerNames);

    void VisitFields(FieldVisitor& visitor) { visitor.Field("value", value); }
};

} // namespace engine

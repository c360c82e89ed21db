#pragma once
#include "engine/Serialization.h"

#include <utility>
#include <vector>

namespace gloamwick {

// A list as a record of its own, so that the engine's JSON writer and reader can store it (they take
// records, not bare lists). Nothing in the game stores one yet.
template <class T> class JsonListWrapper {
  public:
    std::vector<T> Items;

    JsonListWrapper() = default;
    explicit JsonListWrapper(std::vector<T> items) : Items(std::move(items)) {}

    std::vector<T>& ToList() { return Items; }

    void VisitFields(engine::FieldVisitor& visitor) { visitor.Field("Items", Items); }
};

} // namespace gloamwick

#pragma once
#include "engine/MonoBehaviour.h"

#include <memory>
#include <string>

namespace engine {
class Material;
}

namespace gloamwick {

// A guard in another livery: when the level starts, its material takes the place of the guard's
// atlas page on every skeleton under the guard (one for each facing, shown or not), with the page's
// own filtering. The levels whose guards dress otherwise give it to each guard (tools/levelgen).
class GuardLivery : public engine::MonoBehaviour {
  public:
    std::string PageName = "guard";
    std::shared_ptr<engine::Material> Material;

    void Start() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick

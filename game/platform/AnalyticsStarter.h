#pragma once
#include "engine/MonoBehaviour.h"

#include <string>

namespace gloamwick {

// Starts the analytics service once, when its scene starts. The key and the channel are the game's
// settings (AnalyticsSettings); a scene may give its own key in AppKey.
class AnalyticsStarter : public engine::MonoBehaviour {
  public:
    // Empty: the key of config/analytics.json.
    std::string AppKey;

    void VisitFields(engine::FieldVisitor& v) override;
    // With settings that cannot be used the service is not started and the reason is logged.
    void Start() override;
};

} // namespace gloamwick

// A carried object's weight slows the player to (1 - weight) and putting it down divides by that:
// a scene with a weight of 1 or more is refused when it loads, naming the place.
#include "tests/engine/content/ContentTestSupport.h"

#include "engine/Engine.h"
#include "engine/ProjectSettings.h"
#include "engine/content/ContentException.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"
#include "game/gameplay/player/CarriableObject.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

// Loads a one-object scene with a chosen weight and checks the loader's error text. The
// constructor writes the project file and an empty room before it moves the content root there and
// loads the project. ErrorWith then overwrites that same room for each weight and loads it by
// name.
class CarriableWeight : public TestWorld {
  protected:
    CarriableWeight() {
        folder.Write("project.json", R"({"scenes": ["scenes/Room.json"]})");
        folder.Write("scenes/Room.json", R"({"objects": []})");
        engine::ContentFolder::SetRoot(folder.path());
        engine::ContentFolder::LoadProject();
    }
    // The content root is global, so it goes back to the real content. The folder member is
    // destroyed after this body, when the root no longer points at it.
    ~CarriableWeight() override {
        engine::Engine::Reset();
        engine::ProjectSettings::Reset();
        engine::ContentFolder::SetRoot(GLOAMWICK_SOURCE_DIR "/content");
    }
    // The weight is pasted in as raw JSON, so it must be a valid JSON value. An empty result means
    // the scene loaded; exceptions other than ContentException escape and fail the test.
    std::string ErrorWith(const char* weight) {
        folder.Write("scenes/Room.json", std::string(R"({"objects": [{"name": "Crate", "components": [)") +
                                             R"({"type": "CarriableObject", "fields": {"Weight": )" + weight +
                                             "}}]}]}");
        try {
            engine::SceneManager::LoadSceneImmediate("Room");
        } catch (const engine::ContentException& e) {
            return e.what();
        }
        return "";
    }
    ScratchFolder folder;
};

TEST_F(CarriableWeight, AWeightOfOneOrMoreIsAContentError) {
    EXPECT_EQ(ErrorWith("0.5"), "");
    EXPECT_EQ(ErrorWith("0"), "");
    // 1 is the boundary: it would leave a speed factor of 1 - 1 = 0.
    for (const char* heavy : {"1", "1.5"}) {
        const std::string error = ErrorWith(heavy);
        EXPECT_NE(error.find("scenes/Room.json"), std::string::npos) << error;
        EXPECT_NE(error.find("Weight"), std::string::npos) << error;
        EXPECT_NE(error.find("below 1"), std::string::npos) << error;
    }
}

} // namespace
} // namespace gloamwick::testing

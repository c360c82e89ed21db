// Values the interaction code divides by are refused when their scene loads, naming the place: a
// carried object's weight (the player walks at 1 - weight, and putting it down divides by that) and
// a scheduled interactable's tick interval; and a variant pickup's flag outside the eleven.
#include "tests/engine/content/ContentTestSupport.h"

#include "engine/Engine.h"
#include "engine/ProjectSettings.h"
#include "engine/content/ContentException.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"
#include "game/gameplay/interaction/GraphInteractable.h"
#include "game/gameplay/level/LevelItem.h"
#include "game/gameplay/player/CarriableObject.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

// Runs against a scratch project whose only scene, Room, is rewritten for each case, so a refusal
// can come only from the one component placed in it.
class InteractionContent : public TestWorld {
  protected:
    InteractionContent() {
        folder.Write("project.json", R"({"scenes": ["scenes/Room.json"]})");
        folder.Write("scenes/Room.json", R"({"objects": []})");
        // The root has to point at the scratch folder, with project.json already written, before
        // the project is loaded from it.
        engine::ContentFolder::SetRoot(folder.path());
        engine::ContentFolder::LoadProject();
    }
    // Engine, settings and content root are global, so they are put back for the tests that
    // follow. The folder member is destroyed only after this body, when the root no longer points
    // at it.
    ~InteractionContent() override {
        engine::Engine::Reset();
        engine::ProjectSettings::Reset();
        engine::ContentFolder::SetRoot(GLOAMWICK_SOURCE_DIR "/content");
    }
    // Loads a Room with one object carrying the given component and returns the refusal's message,
    // or an empty string if it loads. The value goes in unquoted, so it must be valid JSON by
    // itself: Weight and 0.5 give {"Weight": 0.5}.
    std::string ErrorWith(const std::string& type, const std::string& field, const char* value) {
        folder.Write("scenes/Room.json", R"({"objects": [{"name": "Crate", "components": [{"type": ")" +
                                             type + R"(", "fields": {")" + field + R"(": )" + value +
                                             "}}]}]}");
        try {
            // The load happens within this call, so the refusal can be caught here; an exception
            // of another type passes through and fails the test.
            engine::SceneManager::LoadSceneImmediate("Room");
        } catch (const engine::ContentException& e) {
            return e.what();
        }
        return "";
    }
    ScratchFolder folder;
};

TEST_F(InteractionContent, AWeightOfOneOrMoreAndATickOfZeroOrLessAreRefused) {
    struct Case {
        const char* type;
        const char* field;
        const char* value;
        const char* refusal; // empty: loads
    };
    // The rows sit on both sides of each limit. A weight of 1 would make 1 - weight zero and 1.5
    // would make it -0.5, while 0 is allowed; index 10 is the last of the eleven.
    const Case cases[] = {
        {"CarriableObject", "Weight", "0.5", ""},
        {"CarriableObject", "Weight", "0", ""},
        {"CarriableObject", "Weight", "1", "below 1"},
        {"CarriableObject", "Weight", "1.5", "below 1"},
        {"GraphInteractable", "TickInterval", "0.6", ""},
        {"GraphInteractable", "TickInterval", "0", "above 0"},
        {"GraphInteractable", "TickInterval", "-1", "above 0"},
        {"VariantPickup", "VariantIndex", "10", ""},
        {"VariantPickup", "VariantIndex", "11", "0 to 10"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorWith(c.type, c.field, c.value);
        // A row that should load expects no message at all, so the searches below, which need one,
        // are skipped.
        if (std::string(c.refusal).empty()) {
            EXPECT_EQ(error, "") << c.type << " " << c.value;
            continue;
        }
        // A refusal has to name the scene file, the field and the broken limit, so that whoever
        // edits the content can find the value.
        EXPECT_NE(error.find("scenes/Room.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    }
}

} // namespace
} // namespace gloamwick::testing

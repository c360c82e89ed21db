// Fonts from content and the world's mesh texts.
#include "tests/support/TestWorld.h"

#include "engine/GameObject.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "engine/rendering/Font.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/TextMesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace engine;

namespace {

// Runs font and text tests against a content folder of their own in the system's temporary
// directory. The constructor creates the folder and makes it the content root, tests write small
// JSON files into it and load them through Resources, and the destructor puts the former root back
// before deleting the folder. The last test needs no files: it copies a game object and compares
// the text component's fields.
class TextMeshTest : public gloamwick::testing::TestWorld {
  protected:
    TextMeshTest() {
        std::filesystem::create_directories(root / "fonts");
        ContentFolder::SetRoot(root);
    }
    ~TextMeshTest() override {
        ContentFolder::SetRoot(previous);
        std::filesystem::remove_all(root);
    }

    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it. The folder in the path must already exist.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("gloamwick-fonts-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Member initialisers run before the constructor's body, so this reads the root before SetRoot
    // replaces it.
    std::filesystem::path previous = ContentFolder::root();
};

TEST_F(TextMeshTest, AFontFileNamesTheFontAndMayNameItsMaterial) {
    Write("fonts/sans.font", R"({"name": "Gloamwick Sans"})");
    Write("fonts/ink.mat", R"({"shader": "Unlit/Color"})");
    Write("fonts/inked.font", R"({"name": "Inked", "material": {"asset": "fonts/ink.mat"}})");

    auto sans = Resources::Load<Font>("fonts/sans");
    ASSERT_NE(sans, nullptr);
    EXPECT_EQ(sans->name(), "Gloamwick Sans");
    ASSERT_NE(sans->material(), nullptr); // a material of its own
    EXPECT_EQ(sans->material()->shader(), Shader::Find("Unlit/Transparent"));
    // Pointers are compared: the path with its extension must give the very font already loaded
    // without it.
    EXPECT_EQ(Resources::Load<Font>("fonts/sans.font"), sans);

    auto inked = Resources::Load<Font>("fonts/inked");
    ASSERT_NE(inked, nullptr);
    EXPECT_EQ(inked->material(), Resources::Load<Material>("fonts/ink"));
}

TEST_F(TextMeshTest, ABrokenFontFileLoadsNothingAndSaysWhy) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {R"({})", "a font needs a name"},
        {R"({"name": "Sans", "size": 12})", "size"},
        {R"({"name": "Sans", "material": {"asset": "fonts/none.mat"}})", "material"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // All cases reuse one path and one log. Without clearing, the file name logged for an
        // earlier case would satisfy the check for a later one.
        Resources::UnloadAll();
        log.Clear();
        Write("fonts/bad.font", c.text);
        EXPECT_EQ(Resources::Load<Font>("fonts/bad"), nullptr);
        EXPECT_TRUE(log.Contains("fonts/bad.font"));
        EXPECT_TRUE(log.Contains(c.reason));
    }
}

TEST_F(TextMeshTest, ACopyKeepsEveryFieldAndSharesTheFont) {
    GameObject* go = Make("Sign");
    auto* mesh = go->AddComponent<TextMesh>();
    // The defaults come first because every value set below differs from them, so a field the copy
    // missed would show up as its default.
    EXPECT_EQ(mesh->text(), "");
    EXPECT_EQ(mesh->font(), nullptr);
    EXPECT_EQ(mesh->color(), Color::white());
    EXPECT_FLOAT_EQ(mesh->characterSize(), 1.0f);
    EXPECT_EQ(mesh->anchor(), TextAnchor::UpperLeft);

    auto font = std::make_shared<Font>("Sans");
    mesh->SetText("EXIT");
    mesh->SetFont(font);
    mesh->SetColor(Color::red());
    mesh->SetCharacterSize(0.25f);
    mesh->SetAnchor(TextAnchor::LowerRight);

    auto* copy = Object::Instantiate(go)->GetComponent<TextMesh>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "EXIT");
    // The same font object, not an equal one.
    EXPECT_EQ(copy->font(), font);
    EXPECT_EQ(copy->color(), Color::red());
    EXPECT_FLOAT_EQ(copy->characterSize(), 0.25f);
    EXPECT_EQ(copy->anchor(), TextAnchor::LowerRight);
}

} // namespace

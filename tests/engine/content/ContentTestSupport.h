/*
 * Gives tests a temporary folder of their own, deleted together with its object, and a world that
 * reads the test content. ContentWorld sets the content root before it loads the project, since
 * the settings are read from there. Root and settings outlive a single test, so the destructor
 * resets the engine and the settings and then points the root back at the source tree's content.
 */
#pragma once
// What the content tests share: a scratch folder that goes away, and the test content folder.
#include "tests/support/TestWorld.h"

#include "engine/ProjectSettings.h"
#include "engine/content/ContentFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace gloamwick::testing {

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gloamwick-test-XXXXXX").string();
        // mkdtemp writes the unique name over the six X's in place, so pattern holds the real path
        // afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFolder() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path path_;
};

inline std::filesystem::path TestContent() {
    return std::filesystem::path(GLOAMWICK_TEST_DATA_DIR) / "content";
}

// A fresh world on the test content folder, with its project settings loaded.
class ContentWorld : public TestWorld {
  public:
    ContentWorld() {
        engine::ContentFolder::SetRoot(TestContent());
        engine::ContentFolder::LoadProject();
    }
    ~ContentWorld() override {
        engine::Engine::Reset();
        engine::ProjectSettings::Reset();
        engine::ContentFolder::SetRoot(GLOAMWICK_SOURCE_DIR "/content");
    }
};

} // namespace gloamwick::testing

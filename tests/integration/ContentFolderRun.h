#pragma once
// A test that runs on a content folder of tests/integration/data with a fresh user folder of its
// own, quiet below errors; both are put back when it ends.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/content/Application.h"
#include "engine/content/ContentFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace gloamwick::testing {

class ContentFolderRun : public ::testing::Test {
  protected:
    explicit ContentFolderRun(const std::string& folder) {
        namespace fs = std::filesystem;
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        userDir_ = fs::temp_directory_path() / ("gloamwick-" + folder + "-" + std::to_string(stamp));
        engine::Debug::SetConsoleLevel(engine::LogType::Error);
        engine::Application::SetPersistentDataPath(userDir_.string());
        engine::ContentFolder::SetRoot(fs::path(GLOAMWICK_TEST_DATA_DIR) / folder);
    }
    ~ContentFolderRun() override {
        engine::Engine::Reset();
        engine::ContentFolder::SetRoot(previousContent_);
        engine::Application::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(userDir_, ec);
    }

  private:
    std::filesystem::path userDir_;
    std::filesystem::path previousContent_ = engine::ContentFolder::root();
};

} // namespace gloamwick::testing

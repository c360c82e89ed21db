// The game's libraries are static: a program holds only what it calls into and what each library's
// registration list names. This checks that every class the game's scenes and prefabs name is
// registered in a program that links the game, as in the game's own executable, even where no code
// of the program calls into the class.
#include "engine/ClassRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(GLOAMWICK_SOURCE_DIR) / "content";

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The component types a scene or prefab names: {"type": "LevelExit", ...}.
std::set<std::string> NamedTypes(const fs::path& folder) {
    static const std::regex type(R"re("type"\s*:\s*"([A-Za-z_][A-Za-z0-9_]*)")re");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string text = Read(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), type); it != std::sregex_iterator();
             ++it)
            names.insert((*it)[1].str());
    }
    return names;
}

TEST(ContentClasses, EveryClassTheScenesAndPrefabsNameIsRegistered) {
    for (const char* folder : {"scenes", "prefabs"}) {
        const std::set<std::string> names = NamedTypes(kContent / folder);
        EXPECT_FALSE(names.empty()) << folder;
        for (const std::string& name : names)
            EXPECT_NE(engine::ClassRegistry::FindByName(name), nullptr)
                << "content/" << folder << " names " << name << ", which no linked library registers";
    }
}

} // namespace

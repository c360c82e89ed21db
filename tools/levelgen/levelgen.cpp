// levelgen: writes the level scenes from their plans (tools/levelgen/levels/*.level, docs/levels.md).
//
//   gloamwick_levelgen PLAN_DIR CONTENT_DIR   writes CONTENT_DIR/scenes/<plan>.json for every plan
//
// The output is the same on every run, so regenerating changes no file unless a plan or the tool did.
#include "tools/levelgen/LevelPlan.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gloamwick_levelgen PLAN_DIR CONTENT_DIR\n";
        return 2;
    }
    try {
        for (const auto& scene : gloamwick::levelgen::MakeScenes(argv[1])) {
            const std::filesystem::path path = std::filesystem::path(argv[2]) / scene.path;
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << scene.text;
            if (!out) {
                std::cerr << path.string() << ": error: cannot write the file\n";
                return 1;
            }
            std::cout << "wrote " << path.string() << "\n";
        }
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

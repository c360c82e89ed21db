// artgen: draws the game's art (tools/artgen/ArtRecipes.cpp): atlas pages as PNG files and the
// skeleton files that cut them into frames.
//
//   gloamwick_artgen CONTENT_DIR   writes every file under CONTENT_DIR (normally content)
//   gloamwick_artgen --list        names the recipes and what they draw
//
// The output is the same on every run, so regenerating changes no file unless a recipe changed.
#include "tools/artgen/ArtRecipes.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using gloamwick::artgen::ArtRecipes;
    if (argc != 2) {
        std::cerr << "usage: gloamwick_artgen CONTENT_DIR | --list\n";
        return 2;
    }
    const std::string argument = argv[1];
    if (argument == "--list") {
        for (const auto& recipe : ArtRecipes::All())
            std::cout << recipe.name << "\t" << recipe.what << "\n";
        return 0;
    }
    const std::filesystem::path root = argument;
    for (const auto& recipe : ArtRecipes::All())
        for (const auto& file : recipe.make()) {
            const std::filesystem::path path = root / file.path;
            std::error_code error;
            std::filesystem::create_directories(path.parent_path(), error);
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(file.bytes.data()),
                      static_cast<std::streamsize>(file.bytes.size()));
            if (error || !out) {
                std::cerr << path.string() << ": error: cannot write the file\n";
                return 1;
            }
            std::cout << "wrote " << path.string() << "\n";
        }
    return 0;
}

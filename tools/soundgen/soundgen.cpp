// soundgen: writes the game's synthesised sounds (tools/soundgen/SoundRecipes.cpp) as WAV files.
//
//   gloamwick_soundgen OUT_DIR     writes every sound into OUT_DIR (normally content/sounds)
//   gloamwick_soundgen --list      names the sounds and what they are for
//
// The output is the same on every run, so regenerating changes no file unless a recipe changed.
#include "tools/soundgen/SoundRecipes.h"
#include "tools/soundgen/WavWriter.h"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using gloamwick::soundgen::SoundRecipes;
    using gloamwick::soundgen::WavWriter;
    if (argc != 2) {
        std::cerr << "usage: gloamwick_soundgen OUT_DIR | --list\n";
        return 2;
    }
    const std::string argument = argv[1];
    if (argument == "--list") {
        for (const auto& recipe : SoundRecipes::All())
            std::cout << recipe.file << "\t" << recipe.what << "\n";
        return 0;
    }
    const std::filesystem::path out = argument;
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::cerr << out.string() << ": error: cannot create the folder: " << error.message() << "\n";
        return 1;
    }
    for (const auto& recipe : SoundRecipes::All()) {
        const std::filesystem::path file = out / recipe.file;
        if (!WavWriter::Write(file, recipe.make())) {
            std::cerr << file.string() << ": error: cannot write the file\n";
            return 1;
        }
        std::cout << "wrote " << file.string() << "\n";
    }
    return 0;
}

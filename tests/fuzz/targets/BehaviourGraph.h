#pragma once
// The behaviour kit's graph files (.bt, .fsm, .dialogue) are read as the scene that uses them reads
// them: Resources loads the file, which finds every error then. The game's own guard trees lie beside
// the input, so that an input may nest them. What loaded also instantiates for an owner, reading the
// same text again: that must never fail where the load did not.
#include "tests/fuzz/FuzzAsset.h"

#include "kits/behaviour/Graph.h"

#include <fstream>
#include <iterator>

namespace gloamwick::fuzz {

inline void WriteGameGraphs() {
    for (const char* name : {"graphs/GuardPatrol.bt", "graphs/GuardChase.bt"}) {
        std::ifstream in(std::filesystem::path(GLOAMWICK_SOURCE_DIR) / "content" / name, std::ios::binary);
        Write(ContentDir(), name, std::string((std::istreambuf_iterator<char>(in)), {}));
    }
}

template <class A> void LoadGraph(const std::string& file, std::string_view bytes) {
    SetUpOnce();
    engine::ContentFolder::SetRoot(ContentDir()); // also forgets what the last input cached
    WriteGameGraphs();
    Write(ContentDir(), file, bytes);
    std::shared_ptr<A> asset;
    ExpectLoadOrContentError(file, [&] { asset = engine::Resources::Load<A>(file); });
    if (asset != nullptr) {
        try {
            if (asset->Instantiate() == nullptr) Fail("a loaded graph instantiates as nothing");
        } catch (const std::exception& e) {
            Fail(std::string("a graph that loaded fails to instantiate: ") + e.what());
        }
    }
    ClearAndCheckFolder();
}

} // namespace gloamwick::fuzz

#pragma once
// The asset kinds are read the way the game reads them: the input becomes a file of the kind's
// extension in a content folder of its own, and Resources loads it.
#include "tests/fuzz/FuzzSupport.h"

#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"

namespace gloamwick::fuzz {

template <class T> void LoadAsset(const std::string& file, std::string_view bytes) {
    SetUpOnce();
    engine::ContentFolder::SetRoot(ContentDir()); // also forgets what the last input cached
    Write(ContentDir(), file, bytes);
    ExpectLoadOrContentError(file, [&] { (void)engine::Resources::Load<T>(file); });
    ClearAndCheckFolder();
}

} // namespace gloamwick::fuzz

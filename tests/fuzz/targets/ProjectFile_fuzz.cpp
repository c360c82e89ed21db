/*
 * Reads each input as project.json, then resets the project settings, which are shared by the
 * whole process.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "engine/ProjectSettings.h"
#include "engine/content/ContentFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloamwick::fuzz;
    SetUpOnce();
    engine::ContentFolder::SetRoot(ContentDir());
    // An empty scene lies beside the project, so an input that names it finds a file.
    Write(ContentDir(), "scenes/Only.json", R"({"objects": []})");
    Write(ContentDir(), "project.json", Text(data, size));
    ExpectLoadOrContentError("project.json", [] { engine::ContentFolder::LoadProject(); });
    engine::ProjectSettings::Reset();
    ClearAndCheckFolder();
    return 0;
}

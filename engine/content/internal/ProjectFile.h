#pragma once
#include <string>
#include <string_view>

namespace engine::content {

// Reads `text` as the project file `file` and, when all of it is sound, puts it into
// ProjectSettings. Throws ContentException otherwise, with the settings untouched.
void ApplyProjectFile(std::string_view text, const std::string& file);

} // namespace engine::content

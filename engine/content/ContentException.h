#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A content file the engine cannot take: it names the file (as a content path), the place inside
// it as a JSON path ("objects[2].components[0].fields.Speed", empty for the file as a whole) and
// what is wrong. what() is the one line "file: path: reason".
class ContentException : public std::runtime_error {
  public:
    ContentException(std::string file, std::string jsonPath, std::string reason);

    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string file_;
    std::string jsonPath_;
    std::string reason_;
};

} // namespace engine

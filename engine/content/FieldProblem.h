#pragma once
#include <string>
#include <string_view>

namespace engine {

class FieldVisitor;

// For records whose shape depends on what they have just read (a class or a variable type chosen by
// name): reports what is wrong with `member` of the record being visited. Reading content strictly,
// it throws ContentException naming the file and the JSON path; reading leniently (JsonUtility) it
// returns and the caller passes over the member; any other visitor gets std::invalid_argument.
void ReportFieldProblem(FieldVisitor& visitor, std::string_view member, const std::string& reason);

} // namespace engine

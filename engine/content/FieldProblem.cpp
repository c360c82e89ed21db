/*
 * Finds by dynamic_cast whether the visitor is the JSON reader, which then decides how to report;
 * otherwise throws with the member's name first.
 */
#include "engine/content/FieldProblem.h"

#include "engine/content/internal/JsonFieldReader.h"

#include <stdexcept>

namespace engine {

void ReportFieldProblem(FieldVisitor& visitor, std::string_view member, const std::string& reason) {
    if (auto* reader = dynamic_cast<content::JsonFieldReader*>(&visitor))
        return reader->ProblemAt(member, reason);
    throw std::invalid_argument(std::string(member) + ": " + reason);
}

} // namespace engine

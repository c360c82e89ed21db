/*
 * Gives a content file its error reporting and its strict JSON reading, both of which pass on the
 * file's path.
 */
#include "engine/content/AssetFile.h"

#include "engine/content/ContentException.h"
#include "engine/content/internal/ContentReferences.h"
#include "engine/content/internal/Json.h"

namespace engine {

void AssetFile::Fail(std::string jsonPath, std::string reason) const {
    throw ContentException(path_, std::move(jsonPath), std::move(reason));
}

void AssetFile::ReadFields(const std::function<void(FieldVisitor&)>& fields, std::type_index owner) const {
    const content::Json document = content::ParseJson(bytes_, path_, true);
    content::ContentReferences references(nullptr);
    content::JsonFieldReader reader(references, true, path_, "");
    // The type name goes along because the callback alone does not tell which record it fills.
    reader.ReadRecord(document, fields, content::TypeName(owner));
}

} // namespace engine

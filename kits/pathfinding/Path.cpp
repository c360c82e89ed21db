/*
 * Keeps a path's error state and its list of claims, and builds point-to-point requests. Claims
 * are bare owner pointers, compared by address and never dereferenced.
 */
#include "kits/pathfinding/Path.h"

#include "engine/Debug.h"

#include <algorithm>

namespace pathfinding {

void Path::FailWithError(const std::string& message) {
    // The first failure sets the text and later ones are appended, so "a" then "b" reads "a; b".
    if (!error_)
        errorLog_ = message;
    else
        errorLog_ += "; " + message;
    error_ = true;
}

void Path::Claim(const void* owner) {
    claims_.push_back(owner);
}

void Path::Release(const void* owner) {
    const auto it = std::find(claims_.begin(), claims_.end(), owner);
    if (it == claims_.end()) {
        engine::Debug::LogError("path released by an owner that holds no claim on it");
        return;
    }
    // Erases one entry only: an owner that claimed twice still holds one claim after this.
    claims_.erase(it);
}

bool Path::IsClaimedBy(const void* owner) const {
    return std::find(claims_.begin(), claims_.end(), owner) != claims_.end();
}

std::shared_ptr<ABPath> ABPath::Construct(engine::Vector3 start, engine::Vector3 end,
                                          OnPathDelegate callback) {
    auto p = std::make_shared<ABPath>();
    p->originalStartPoint = p->startPoint = start;
    p->originalEndPoint = p->endPoint = end;
    p->callback = std::move(callback);
    return p;
}

} // namespace pathfinding

#pragma once
#include "tools/artgen/Atlas.h"

#include <string>
#include <vector>

namespace gloamwick::artgen {

// The content of a .skeleton file (docs/rendering.md), as the art tools make them: one atlas page,
// slots without bones, region attachments, frame-by-frame animations and their events.
struct SkeletonFile {
    struct Attachment {
        std::string slot, name;
        Region region;
    };
    struct Skin {
        std::string name;
        std::vector<Attachment> attachments;
    };
    struct Key {
        double time;
        std::string attachment;
    };
    struct Event {
        double time;
        std::string name;
    };
    struct Animation {
        std::string name;
        double duration = 1.0;
        std::string slot;
        std::vector<Key> keys;
        std::vector<Event> events;
    };

    int pixelsPerUnit = 32;
    std::string defaultSkin;
    std::string pageName;
    std::string pageTexture;                                // a content path
    std::vector<std::pair<std::string, std::string>> slots; // name, setup attachment
    std::vector<Skin> skins;
    std::vector<std::string> events;
    std::vector<Animation> animations;

    // The file's text: the same content always gives the same text.
    std::string ToJson() const;
};

} // namespace gloamwick::artgen

/*
 * Writes a skeleton's content out as JSON text. ToJson walks the lists from front to back and
 * streams each entry as it meets it, so list order is file order. Strings go through Quote and
 * times through Number, whose results depend on their argument alone, so equal content gives equal
 * text.
 */
#include "tools/artgen/SkeletonFile.h"

#include <cstdio>
#include <sstream>

namespace gloamwick::artgen {

namespace {

// A quote or backslash inside the text gets a backslash before it, so it can't end the JSON string
// early or start an escape there.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Times are written with up to three decimals, without trailing zeros.
std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    // 1.500 becomes 1.5. For 10.000 the loop stops at the point, which keeps the zero of the ten,
    // and the next step drops the point.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

} // namespace

std::string SkeletonFile::ToJson() const {
    std::ostringstream out;
    out << "{\n  \"pixelsPerUnit\": " << pixelsPerUnit << ",\n  \"defaultSkin\": " << Quote(defaultSkin)
        << ",\n  \"pages\": [{\"name\": " << Quote(pageName)
        << ", \"texture\": {\"asset\": " << Quote(pageTexture)
        << "}, \"pointFilter\": true}],\n  \"slots\": [";
    for (std::size_t i = 0; i < slots.size(); ++i)
        out << (i ? ", " : "") << "{\"name\": " << Quote(slots[i].first)
            << ", \"attachment\": " << Quote(slots[i].second) << "}";
    out << "],\n  \"skins\": [";
    for (std::size_t s = 0; s < skins.size(); ++s) {
        out << (s ? "," : "") << "\n    {\"name\": " << Quote(skins[s].name) << ", \"attachments\": [";
        for (std::size_t a = 0; a < skins[s].attachments.size(); ++a) {
            // The page name is written again for each attachment; it is the same pageName as in
            // the pages list, so the two agree.
            const Attachment& at = skins[s].attachments[a];
            out << (a ? "," : "") << "\n      {\"slot\": " << Quote(at.slot)
                << ", \"name\": " << Quote(at.name) << ", \"page\": " << Quote(pageName)
                << ", \"rect\": {\"x\": " << at.region.x << ", \"y\": " << at.region.y
                << ", \"width\": " << at.region.width << ", \"height\": " << at.region.height
                << "}, \"pivot\": {\"x\": 0.5, \"y\": 0.5}}";
        }
        out << "]}";
    }
    out << "\n  ],\n  \"events\": [";
    for (std::size_t i = 0; i < events.size(); ++i)
        out << (i ? ", " : "") << Quote(events[i]);
    out << "],\n  \"animations\": [";
    for (std::size_t n = 0; n < animations.size(); ++n) {
        const Animation& a = animations[n];
        out << (n ? "," : "") << "\n    {\"name\": " << Quote(a.name)
            << ", \"duration\": " << Number(a.duration) << ", \"slots\": [{\"slot\": " << Quote(a.slot)
            << ", \"attachments\": [";
        for (std::size_t k = 0; k < a.keys.size(); ++k)
            out << (k ? ", " : "") << "{\"time\": " << Number(a.keys[k].time)
                << ", \"name\": " << Quote(a.keys[k].attachment) << "}";
        out << "]}]";
        // An animation without events gets no "events" key at all, while the lists above are
        // written even when empty.
        if (!a.events.empty()) {
            out << ", \"events\": [";
            for (std::size_t e = 0; e < a.events.size(); ++e)
                out << (e ? ", " : "") << "{\"time\": " << Number(a.events[e].time)
                    << ", \"name\": " << Quote(a.events[e].name) << "}";
            out << "]";
        }
        out << "}";
    }
    out << "\n  ]\n}\n";
    return out.str();
}

} // namespace gloamwick::artgen

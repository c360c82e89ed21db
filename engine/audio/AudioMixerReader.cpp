/*
 * Turns the JSON text of a mixer into a definition whose references between parts are indices
 * instead of names. Groups are read first, because exposed parameters and snapshots look up group
 * names in the definition built so far, and snapshots also start from the groups' volumes. The
 * small helpers check one value each and return it, while the path passed along with it tells Fail
 * where in the document the fault lies. The first fault throws, so a caller never receives a
 * half-read definition.
 */
#include "engine/audio/AudioMixerReader.h"

#include "engine/content/ContentException.h"
#include "engine/content/internal/Json.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace engine {

namespace {

// The content's own JSON documents: members in file order, a member given twice refused, the same
// parse every content file goes through.
using content::Json;

// Holds only a view of the file's name, so it must not outlive the string behind it;
// AudioMixerReader::Read makes one for a single call.
class Reader {
  public:
    explicit Reader(std::string_view where) : where_(where) {}

    // Being noreturn, it lets GroupIndex end in a call to it without a return value, and lets
    // checks go on without an else.
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw ContentException(std::string(where_), path, what);
    }

    // Without this check a misspelt optional key, such as "volum" for "volume", would be dropped
    // silently and the default used.
    void OnlyKeys(const Json& object, const std::string& path,
                  std::initializer_list<const char*> keys) const {
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (const char* k : keys)
                known = known || key == k;
            if (!known) Fail(path, "unknown key \"" + key + "\"");
        }
    }

    // Returns the same reference it was given, so a check can wrap an expression without copying
    // the value.
    const Json& Object(const Json& value, const std::string& path) const {
        if (!value.is_object()) Fail(path, "must be an object");
        return value;
    }

    std::string Name(const Json& value, const std::string& path) const {
        if (!value.is_string()) Fail(path, "must be a string");
        std::string name = value.get<std::string>();
        if (name.empty()) Fail(path, "must not be empty");
        return name;
    }

    float Volume(const Json& value, const std::string& path) const {
        if (!value.is_number()) Fail(path, "must be a number of decibels");
        const double db = value.get<double>();
        // Values outside the range are refused here, not clamped as in SetFloat; -80 and 20
        // themselves pass. The test is made on the double, before narrowing to float.
        if (!std::isfinite(db) || db < AudioMixer::kMinVolume || db > AudioMixer::kMaxVolume)
            Fail(path, "the volume " + value.dump() + " dB is outside -80 to 20 dB");
        return static_cast<float>(db);
    }

    // Searches only the groups read so far. While groups are still being read, a name further down
    // the file, or the group's own, therefore counts as unknown.
    int GroupIndex(const AudioMixer::Definition& d, const std::string& name, const std::string& path) const {
        for (std::size_t i = 0; i < d.groups.size(); ++i)
            if (d.groups[i].name == name) return static_cast<int>(i);
        Fail(path, "no group is named \"" + name + "\"");
    }

    AudioMixer::Definition Read(std::string_view text) const {
        const Json root = content::ParseJson(text, std::string(where_), true);
        if (!root.is_object()) Fail("", "the mixer must be a JSON object");
        OnlyKeys(root, "", {"groups", "exposed", "snapshots", "startSnapshot"});
        AudioMixer::Definition d;
        ReadGroups(root, d);
        ReadExposed(root, d);
        ReadSnapshots(root, d);
        return d;
    }

  private:
    void ReadGroups(const Json& root, AudioMixer::Definition& d) const {
        // The presence test comes first, so the lookups after it run only when the key exists.
        if (!root.contains("groups") || !root["groups"].is_array() || root["groups"].empty())
            Fail("groups", "must be a non-empty array; the first group is the mixer's master");
        const Json& groups = root["groups"];
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const std::string path = "groups[" + std::to_string(i) + "]";
            const Json& g = Object(groups[i], path);
            OnlyKeys(g, path, {"name", "parent", "volume"});
            if (!g.contains("name")) Fail(path, "has no \"name\"");
            AudioMixer::Definition::Group group;
            group.name = Name(g["name"], path + ".name");
            // Group paths are joined with '/', so a group called "A/B" could not be told from a
            // group B under A.
            if (group.name.find('/') != std::string::npos) Fail(path + ".name", "must not contain '/'");
            // Parents, parameters and snapshots refer to groups by name alone, so a name must be
            // unique in the whole mixer, not just under one parent.
            for (const auto& earlier : d.groups)
                if (earlier.name == group.name)
                    Fail(path + ".name", "the group \"" + group.name + "\" is named twice");
            if (i == 0) {
                if (g.contains("parent"))
                    Fail(path + ".parent", "the first group is the master and has no parent");
            } else {
                if (!g.contains("parent")) Fail(path, "has no \"parent\"; only the first group stands alone");
                // Parents come first, so the tree can never loop.
                group.parent = GroupIndex(d, Name(g["parent"], path + ".parent"), path + ".parent");
            }
            // A group without a volume keeps the definition's default of 0 dB.
            if (g.contains("volume")) group.volume = Volume(g["volume"], path + ".volume");
            d.groups.push_back(std::move(group));
        }
    }

    void ReadExposed(const Json& root, AudioMixer::Definition& d) const {
        if (!root.contains("exposed")) return;
        const Json& exposed = Object(root["exposed"], "exposed");
        for (const auto& [name, group] : exposed.items()) {
            const std::string path = "exposed." + name;
            if (name.empty()) Fail("exposed", "a parameter name must not be empty");
            // Several parameters may name the same group; they then share its one volume.
            d.exposed.push_back({name, GroupIndex(d, Name(group, path), path)});
        }
    }

    void ReadSnapshots(const Json& root, AudioMixer::Definition& d) const {
        if (!root.contains("snapshots") || !root["snapshots"].is_array() || root["snapshots"].empty())
            Fail("snapshots", "must be a non-empty array");
        const Json& snapshots = root["snapshots"];
        for (std::size_t i = 0; i < snapshots.size(); ++i) {
            const std::string path = "snapshots[" + std::to_string(i) + "]";
            const Json& s = Object(snapshots[i], path);
            OnlyKeys(s, path, {"name", "volumes"});
            if (!s.contains("name")) Fail(path, "has no \"name\"");
            AudioMixer::Definition::Snapshot snapshot;
            snapshot.name = Name(s["name"], path + ".name");
            for (const auto& earlier : d.snapshots)
                if (earlier.name == snapshot.name)
                    Fail(path + ".name", "the snapshot \"" + snapshot.name + "\" is named twice");
            // A group the snapshot does not mention keeps the volume the group was authored with.
            for (const auto& g : d.groups)
                snapshot.volumes.push_back(g.volume);
            if (s.contains("volumes")) {
                const Json& volumes = Object(s["volumes"], path + ".volumes");
                for (const auto& [group, db] : volumes.items()) {
                    const std::string at = path + ".volumes." + group;
                    // Replaces just the entry of the named group. With Master at 0 and Effects at
                    // -6, a snapshot that gives only Effects -20 ends as {0, -20}.
                    snapshot.volumes[static_cast<std::size_t>(GroupIndex(d, group, at))] = Volume(db, at);
                }
            }
            d.snapshots.push_back(std::move(snapshot));
        }
        // Read after all snapshots, so it can name one anywhere in the list. Without the key the
        // index stays 0 and the first snapshot starts the mix.
        if (root.contains("startSnapshot")) {
            const std::string start = Name(root["startSnapshot"], "startSnapshot");
            bool found = false;
            for (std::size_t i = 0; i < d.snapshots.size() && !found; ++i) {
                if (d.snapshots[i].name == start) {
                    d.startSnapshot = static_cast<int>(i);
                    found = true;
                }
            }
            if (!found) Fail("startSnapshot", "no snapshot is named \"" + start + "\"");
        }
    }

    std::string_view where_;
};

} // namespace

AudioMixer::Definition AudioMixerReader::Read(std::string_view json, std::string_view where) {
    return Reader(where).Read(json);
}

} // namespace engine

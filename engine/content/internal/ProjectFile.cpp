/*
 * Turns the text of a project file into tags, layer names, ignored layer pairs, sorting layers and
 * build scenes, and installs them in ProjectSettings. ApplyProjectFile parses the text and then
 * runs one ProjectReader through Read, Finish and Apply, in that order. Read and Finish only check
 * values and collect them in the reader's own members, throwing ContentException at the first
 * fault they find. Apply is the one step that writes to ProjectSettings, so it has to come last.
 */
#include "engine/content/internal/ProjectFile.h"

#include "engine/ProjectSettings.h"
#include "engine/content/ContentException.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/internal/Json.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

namespace engine::content {

namespace {

// Must list the same slots that DefaultLayers names: Layers quotes the name held in that slot when
// it refuses to rename one of these. Slot 3 is not among them, so a project file may name it.
constexpr int kBuiltInLayers[] = {0, 1, 2, 4, 5};

std::vector<std::string> BuiltInTags() {
    return {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
}

// Keeps references to the document and the file name, so both must outlive the reader.
class ProjectReader {
  public:
    ProjectReader(const Json& document, const std::string& file) : document_(document), file_(file) {}

    // A member the file leaves out keeps its starting value: the built-in tags, the default layer
    // names, or an empty list.
    void Read() {
        if (!document_.is_object()) Fail("", "the project file is an object, not " + KindOf(document_));
        for (const auto& [key, value] : document_.items()) {
            if (key == "tags")
                Tags(value);
            else if (key == "layers")
                Layers(value);
            else if (key == "ignoredCollisions")
                IgnoredCollisions(value);
            else if (key == "sortingLayers")
                SortingLayers(value);
            else if (key == "scenes")
                Scenes(value);
            else
                Fail(key, "unknown member '" + key +
                              "' (the project file has tags, layers, ignoredCollisions, "
                              "sortingLayers and scenes)");
        }
    }

    void Apply() const {
        ProjectSettings::Reset();
        // tags_ already begins with the built-in tags, so the file's own tags follow them.
        ProjectSettings::SetTags(tags_);
        // layers_ holds the default names as well as the file's. A slot that ProjectSettings
        // already names is passed over, so SetLayerName runs only for slots still without a name.
        for (int i = 0; i < ProjectSettings::kLayerCount; ++i)
            if (!layers_[i].empty() && ProjectSettings::LayerToName(i).empty())
                ProjectSettings::SetLayerName(i, layers_[i]);
        for (const auto& [a, b] : ignored_)
            ProjectSettings::SetLayersCollide(a, b, false);
        ProjectSettings::SetSortingLayers(sortingLayers_);
        ProjectSettings::SetBuildScenes(scenes_);
    }

  private:
    // `path` is the place inside the document, such as "tags[2]", and is empty for the document as
    // a whole.
    [[noreturn]] void Fail(const std::string& path, const std::string& reason) const {
        throw ContentException(file_, path, reason);
    }

    // Fails on the first element that is not a string or is empty, and skips none, so an index
    // into the result is also the index in the file. Callers count on that for their error paths.
    // An empty array gives an empty list; duplicates are left to the callers.
    std::vector<std::string> Names(const Json& value, const std::string& path, const char* what) const {
        if (!value.is_array())
            Fail(path, "expected an array of " + std::string(what) + ", found " + KindOf(value));
        std::vector<std::string> names;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (!value[i].is_string() || value[i].get<std::string>().empty())
                Fail(at, "expected a name, found " + KindOf(value[i]));
            names.push_back(value[i].get<std::string>());
        }
        return names;
    }

    // tags_ starts with the built-in tags, so listing "Player" fails just as listing one new tag
    // twice does.
    void Tags(const Json& value) {
        for (std::size_t i = 0; const std::string& tag : Names(value, "tags", "tag names")) {
            if (std::find(tags_.begin(), tags_.end(), tag) != tags_.end())
                Fail("tags[" + std::to_string(i) + "]", "the tag '" + tag + "' is already defined");
            tags_.push_back(tag);
            ++i;
        }
    }

    void Layers(const Json& value) {
        if (!value.is_object())
            Fail("layers", "expected an object of layer numbers to names, found " + KindOf(value));
        for (const auto& [key, name] : value.items()) {
            const std::string at = "layers." + key;
            // -1 stands for a key that is not a layer number; the range check below then reports
            // it together with numbers out of range.
            int layer = -1;
            try {
                std::size_t used = 0;
                layer = std::stoi(key, &used);
                // stoi stops at the first character it cannot use: "8x" gives 8 with `used` at 1,
                // while the key has 2 characters, so it is refused.
                if (used != key.size()) layer = -1;
            } catch (const std::exception&) {
                // stoi throws both for text without a number and for a number too large for int.
                layer = -1;
            }
            if (layer < 0 || layer >= ProjectSettings::kLayerCount)
                Fail(at, "a layer is a number from 0 to 31, not '" + key + "'");
            if (std::find(std::begin(kBuiltInLayers), std::end(kBuiltInLayers), layer) !=
                std::end(kBuiltInLayers))
                Fail(at, "layer " + key + " is the engine's '" + layers_[layer] + "' and keeps its name");
            // "8" and "08" are one layer: naming it twice would silently rename it.
            if (!givenLayers_.insert(layer).second)
                Fail(at, "layer " + std::to_string(layer) + " is given twice");
            if (!name.is_string() || name.get<std::string>().empty())
                Fail(at, "expected a layer name, found " + KindOf(name));
            const std::string text = name.get<std::string>();
            // The default names are in layers_ too, so calling layer 8 "Water" fails. Unique names
            // let LayerOf stop at its first match.
            if (std::find(layers_.begin(), layers_.end(), text) != layers_.end())
                Fail(at, "the layer name '" + text + "' is already used");
            layers_[layer] = text;
        }
    }

    // Needs the final layers_, so it may only be called once Read is done. A number is accepted
    // even when its layer has no name.
    int LayerOf(const Json& value, const std::string& at) const {
        if (value.is_number_integer()) {
            // Range-checked as 64 bits before narrowing, so a large number cannot wrap round to a
            // valid layer.
            const auto n = value.get<std::int64_t>();
            if (n >= 0 && n < ProjectSettings::kLayerCount) return static_cast<int>(n);
            Fail(at, "a layer is a number from 0 to 31 or a layer name, not " + value.dump());
        }
        if (value.is_string()) {
            const std::string name = value.get<std::string>();
            // Unnamed slots hold "", so without the empty test the name "" would match the first
            // of them, slot 3 unless the file names it.
            for (int i = 0; i < ProjectSettings::kLayerCount; ++i)
                if (!name.empty() && layers_[i] == name) return i;
            Fail(at, "no layer is named '" + name + "'");
        }
        Fail(at, "expected a layer name or number, found " + KindOf(value));
    }

    void IgnoredCollisions(const Json& value) {
        // Read after the layers whatever the member order, so names defined below are known.
        if (!value.is_array())
            Fail("ignoredCollisions", "expected an array of layer pairs, found " + KindOf(value));
        // Points into document_; the pairs themselves are checked in Finish.
        pendingIgnored_ = &value;
    }

    void SortingLayers(const Json& value) {
        for (std::size_t i = 0;
             const std::string& name : Names(value, "sortingLayers", "sorting layer names")) {
            if (std::find(sortingLayers_.begin(), sortingLayers_.end(), name) != sortingLayers_.end())
                Fail("sortingLayers[" + std::to_string(i) + "]",
                     "the sorting layer '" + name + "' is listed twice");
            sortingLayers_.push_back(name);
            ++i;
        }
    }

    // A scene goes by its file name without folder or extension, so "a/Main.json" and
    // "b/Main.json" are both "Main" and the second is refused.
    void Scenes(const Json& value) {
        std::set<std::string> names;
        for (std::size_t i = 0; const std::string& path : Names(value, "scenes", "scene files")) {
            const std::string at = "scenes[" + std::to_string(i++) + "]";
            // The path is checked before Exists is asked, so the disk is consulted only for paths
            // the content folder accepts.
            if (!ContentFolder::IsContentPath(path))
                Fail(at, "'" + path + "' is not a path inside the content folder");
            if (!ContentFolder::Exists(path)) Fail(at, "the scene file '" + path + "' does not exist");
            const std::string name = std::filesystem::path(path).stem().string();
            if (!names.insert(name).second)
                Fail(at, "a scene named '" + name + "' is already in the build list");
            scenes_.push_back({name, path});
        }
    }

  public:
    // Call after Read. With no "ignoredCollisions" member the pointer is still null and there is
    // nothing to do. Repeated pairs, and a layer paired with itself, are accepted.
    void Finish() {
        if (pendingIgnored_ == nullptr) return;
        const Json& value = *pendingIgnored_;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string at = "ignoredCollisions[" + std::to_string(i) + "]";
            if (!value[i].is_array() || value[i].size() != 2)
                Fail(at, "expected a pair of layers [a, b], found " + value[i].dump());
            // One after the other: the first unknown layer in the file is the one reported.
            const int a = LayerOf(value[i][0], at + "[0]");
            const int b = LayerOf(value[i][1], at + "[1]");
            ignored_.emplace_back(a, b);
        }
    }

  private:
    const Json& document_;
    const std::string& file_;
    std::vector<std::string> tags_ = BuiltInTags();
    std::array<std::string, ProjectSettings::kLayerCount> layers_ = DefaultLayers();
    // The numbers this file has named so far. layers_ cannot tell that, as it starts out with the
    // default names.
    std::set<int> givenLayers_;
    std::vector<std::pair<int, int>> ignored_;
    const Json* pendingIgnored_ = nullptr;
    std::vector<std::string> sortingLayers_;
    std::vector<ProjectSettings::BuildScene> scenes_;

    // The slots not set here stay empty, and an empty string is what marks a layer without a name
    // throughout the reader.
    static std::array<std::string, ProjectSettings::kLayerCount> DefaultLayers() {
        std::array<std::string, ProjectSettings::kLayerCount> layers{};
        layers[0] = "Default";
        layers[1] = "TransparentFX";
        layers[2] = "Ignore Raycast";
        layers[4] = "Water";
        layers[5] = "UI";
        return layers;
    }
};

} // namespace

void ApplyProjectFile(std::string_view text, const std::string& file) {
    const Json document = ParseJson(text, file, true);
    ProjectReader reader(document, file);
    reader.Read();
    reader.Finish();
    reader.Apply();
}

} // namespace engine::content

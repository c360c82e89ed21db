/*
 * Loads a controller from JSON in two stages. The content reader first fills plain records through
 * their VisitFields methods, then Load converts those records into parameters, clips and layers
 * and lets Build link the names. Clips are converted before layers because states refer to them by
 * name. Faults found while converting go to file.Fail with the JSON path of the field, and the
 * code after such a call relies on it not returning.
 */
#include "engine/animation/AnimatorControllerLoader.h"

#include "engine/Serialization.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/content/AssetFile.h"
#include "engine/content/AssetKinds.h"
#include "engine/content/JsonUtility.h"
#include "engine/content/Sprite.h"
#include "engine/content/internal/JsonFieldReader.h"

#include <map>
#include <stdexcept>

namespace engine {

namespace {

// The file's shape, as records the content reader fills in strictly.
struct KeyRecord {
    float time = 0.0f;
    float value = 0.0f;
    void VisitFields(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("value", value);
    }
};
struct CurveRecord {
    std::string path;
    // Kept as text here; ClipOf parses it, so an unknown property is reported with the path of its
    // curve.
    std::string property;
    bool stepped = false;
    std::vector<KeyRecord> keys;
    void VisitFields(FieldVisitor& v) {
        v.Field("path", path);
        v.Field("property", property);
        v.Field("stepped", stepped);
        v.Field("keys", keys);
    }
};
struct SpriteKeyRecord {
    float time = 0.0f;
    // Read directly as a sprite pointer, so ClipOf copies it without looking anything up by name.
    std::shared_ptr<Sprite> sprite;
    void VisitFields(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("sprite", sprite);
    }
};
struct SpriteCurveRecord {
    std::string path;
    std::vector<SpriteKeyRecord> keys;
    void VisitFields(FieldVisitor& v) {
        v.Field("path", path);
        v.Field("keys", keys);
    }
};
struct EventRecord {
    float time = 0.0f;
    std::string function;
    void VisitFields(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("function", function);
    }
};
struct ClipRecord {
    std::string name;
    // Negative stands for no length given: ClipOf then leaves the clip's length alone. Zero counts
    // as a given length.
    float length = -1.0f;
    bool loop = false;
    std::vector<CurveRecord> curves;
    std::vector<SpriteCurveRecord> sprites;
    std::vector<EventRecord> events;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("length", length);
        v.Field("loop", loop);
        v.Field("curves", curves);
        v.Field("sprites", sprites);
        v.Field("events", events);
    }
};
// Holds a default for each value kind whatever the type says; Load passes all three on to the
// parameter.
struct ParameterRecord {
    std::string name;
    std::string type;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("type", type);
        v.Field("defaultFloat", defaultFloat);
        v.Field("defaultInt", defaultInt);
        v.Field("defaultBool", defaultBool);
    }
};
struct ConditionRecord {
    std::string parameter;
    std::string mode;
    float threshold = 0.0f;
    void VisitFields(FieldVisitor& v) {
        v.Field("parameter", parameter);
        v.Field("mode", mode);
        v.Field("threshold", threshold);
    }
};
struct TransitionRecord {
    std::string to;
    std::vector<ConditionRecord> conditions;
    bool hasExitTime = false;
    // In normalized time, so 1 is the end of the first pass of the clip.
    float exitTime = 1.0f;
    float offset = 0.0f;
    bool canTransitionToSelf = false;
    void VisitFields(FieldVisitor& v) {
        v.Field("to", to);
        v.Field("conditions", conditions);
        v.Field("hasExitTime", hasExitTime);
        v.Field("exitTime", exitTime);
        v.Field("offset", offset);
        v.Field("canTransitionToSelf", canTransitionToSelf);
    }
};
// A state behaviour: its class by name, then its own fields, read into a first instance that the
// animators' instances are copied from.
struct BehaviourRecord {
    std::string type;
    std::shared_ptr<StateMachineBehaviour> prototype;
    void VisitFields(FieldVisitor& v) {
        // The type has to be visited before anything else, because its value picks the factory
        // that makes the prototype.
        v.Field("type", type);
        // An instance that is already there is kept, so visiting the record again works on the
        // same prototype.
        if (prototype == nullptr) {
            const StateMachineBehaviour::Factory* make = StateMachineBehaviour::FindType(type);
            if (make == nullptr) {
                // A JSON reader can tie the problem to the "type" field; the throw below serves
                // other visitors and keeps a null factory from being called.
                if (auto* reader = dynamic_cast<content::JsonFieldReader*>(&v))
                    reader->ProblemAt("type", "\"" + type + "\" is not a state behaviour class");
                throw std::invalid_argument("\"" + type + "\" is not a state behaviour class");
            }
            prototype = (*make)();
        }
        // The behaviour's own fields sit in a nested record, so one of them may be called "type"
        // without clashing with the class name above.
        v.Record("fields", [this](FieldVisitor& fields) { prototype->VisitFields(fields); });
    }
};
struct StateRecord {
    std::string name;
    // The name of an entry in the file's clips, or empty for a state that plays none.
    std::string clip;
    float speed = 1.0f;
    std::vector<TransitionRecord> transitions;
    std::vector<BehaviourRecord> behaviours;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("clip", clip);
        v.Field("speed", speed);
        v.Field("transitions", transitions);
        v.Field("behaviours", behaviours);
    }
};
struct LayerRecord {
    std::string name;
    // A state name, which Load turns into an index while it goes through the layer's states.
    std::string defaultState;
    std::vector<StateRecord> states;
    std::vector<TransitionRecord> anyState;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("defaultState", defaultState);
        v.Field("states", states);
        v.Field("anyState", anyState);
    }
};
struct ControllerRecord {
    std::vector<ParameterRecord> parameters;
    std::vector<ClipRecord> clips;
    std::vector<LayerRecord> layers;
    void VisitFields(FieldVisitor& v) {
        v.Field("parameters", parameters);
        v.Field("clips", clips);
        v.Field("layers", layers);
    }
};

// Builds one step of a JSON path: At("layers", 2) gives "layers[2]".
std::string At(const std::string& base, std::size_t index) {
    return base + "[" + std::to_string(index) + "]";
}

// The text must match exactly, including case: "if" is refused. Whether the mode suits the
// parameter's type is left to Build, since only the name of the parameter is known here.
AnimatorConditionMode ModeOf(const AssetFile& file, const std::string& path, const std::string& text) {
    static const std::map<std::string, AnimatorConditionMode> modes{
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
    auto it = modes.find(text);
    if (it == modes.end())
        file.Fail(path, "\"" + text + "\" is not a condition (If, IfNot, Greater, Less, Equals, NotEqual)");
    return it->second;
}

// Copies the record but leaves destinationIndex and the parameter indices at -1, for Build to fill
// in. The path serves error messages: with "layers[0].anyState[1]", a bad mode in the first
// condition is reported at "layers[0].anyState[1].conditions[0].mode".
AnimatorStateTransition TransitionOf(const AssetFile& file, const std::string& path,
                                     const TransitionRecord& r) {
    AnimatorStateTransition t;
    t.destination = r.to;
    t.hasExitTime = r.hasExitTime;
    t.exitTime = r.exitTime;
    t.offset = r.offset;
    t.canTransitionToSelf = r.canTransitionToSelf;
    for (std::size_t c = 0; c < r.conditions.size(); ++c) {
        const ConditionRecord& cr = r.conditions[c];
        // The braces follow the member order of AnimatorCondition: mode, parameter, threshold.
        // Reordering that struct would break this line.
        t.conditions.push_back(
            {ModeOf(file, At(path + ".conditions", c) + ".mode", cr.mode), cr.parameter, cr.threshold});
    }
    return t;
}

std::shared_ptr<AnimationClip> ClipOf(const AssetFile& file, const std::string& path, const ClipRecord& r) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetName(r.name);
    // Clips have no file of their own, so the path joins the controller's file and the clip name
    // with "#", which keeps the clips of one file apart.
    clip->SetAssetPath(file.path() + "#" + r.name);
    if (r.length >= 0.0f) clip->SetLength(r.length);
    clip->SetLooping(r.loop);
    for (std::size_t i = 0; i < r.curves.size(); ++i) {
        const CurveRecord& c = r.curves[i];
        AnimatedProperty property;
        if (!AnimationClip::ParseProperty(c.property, property))
            file.Fail(At(path + ".curves", i) + ".property",
                      "\"" + c.property +
                          "\" is not a property clips animate (position.x, rotation.z, scale.y, "
                          "color.a, CanvasGroup.alpha, active, ...)");
        // Checked before the curve is made, so no AnimationCurve is created from an empty key
        // list.
        if (c.keys.empty()) file.Fail(At(path + ".curves", i) + ".keys", "a curve needs at least one key");
        std::vector<Keyframe> keys;
        for (const KeyRecord& k : c.keys)
            keys.push_back({k.time, k.value});
        clip->SetCurve(c.path, property, AnimationCurve(std::move(keys), c.stepped));
    }
    for (std::size_t i = 0; i < r.sprites.size(); ++i) {
        std::vector<std::pair<float, std::shared_ptr<Sprite>>> keys;
        for (const SpriteKeyRecord& k : r.sprites[i].keys)
            keys.emplace_back(k.time, k.sprite);
        // Sprite curves follow the same rule as float curves: an empty key list fails the load
        // before it reaches the clip.
        if (keys.empty())
            file.Fail(At(path + ".sprites", i) + ".keys", "a sprite curve needs at least one key");
        clip->SetSpriteCurve(r.sprites[i].path, std::move(keys));
    }
    for (std::size_t i = 0; i < r.events.size(); ++i) {
        if (r.events[i].function.empty())
            file.Fail(At(path + ".events", i) + ".function", "an event needs a method name");
        clip->AddEvent({r.events[i].time, r.events[i].function});
    }
    return clip;
}

} // namespace

// Returns a controller only after Build has accepted it; a failure on the way leaves the caller
// with an exception and no half-filled object.
std::shared_ptr<AnimatorController> AnimatorControllerLoader::Load(const AssetFile& file) {
    ControllerRecord record;
    file.ReadFields(record);
    auto controller = std::make_shared<AnimatorController>();

    static const std::map<std::string, AnimatorControllerParameterType> types{
        {"Float", AnimatorControllerParameterType::Float},
        {"Int", AnimatorControllerParameterType::Int},
        {"Bool", AnimatorControllerParameterType::Bool},
        {"Trigger", AnimatorControllerParameterType::Trigger}};
    for (std::size_t i = 0; i < record.parameters.size(); ++i) {
        const ParameterRecord& p = record.parameters[i];
        auto type = types.find(p.type);
        if (type == types.end())
            file.Fail(At("parameters", i) + ".type",
                      "\"" + p.type + "\" is not a parameter kind (Float, Int, Bool, Trigger)");
        // The 0 is a placeholder for nameHash, which Build computes. The values follow the member
        // order of AnimatorControllerParameter.
        controller->AddParameter({p.name, 0, type->second, p.defaultFloat, p.defaultInt, p.defaultBool});
    }

    // States that name the same clip share one object, which is why Build lists it once. The map
    // ends with Load, so the controller itself holds on only to clips that a state plays.
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;
    for (std::size_t i = 0; i < record.clips.size(); ++i) {
        // Has to come before the assignment below, which would silently replace the first clip of
        // that name.
        if (clips.count(record.clips[i].name) != 0)
            file.Fail(At("clips", i) + ".name", "a second clip \"" + record.clips[i].name + "\"");
        clips[record.clips[i].name] = ClipOf(file, At("clips", i), record.clips[i]);
    }

    for (std::size_t l = 0; l < record.layers.size(); ++l) {
        const LayerRecord& lr = record.layers[l];
        const std::string layerPath = At("layers", l);
        AnimatorControllerLayer layer;
        layer.name = lr.name;
        // Replaces the struct's default of 0, so that a default state name matching nothing can be
        // told from the first state.
        layer.defaultState = -1;
        for (std::size_t s = 0; s < lr.states.size(); ++s) {
            const StateRecord& sr = lr.states[s];
            const std::string statePath = At(layerPath + ".states", s);
            AnimatorState state;
            state.name = sr.name;
            state.speed = sr.speed;
            // An empty name leaves the clip null, while a name that is not in the map fails the
            // load.
            if (!sr.clip.empty()) {
                auto clip = clips.find(sr.clip);
                if (clip == clips.end())
                    file.Fail(statePath + ".clip", "there is no clip \"" + sr.clip + "\"");
                state.clip = clip->second;
            }
            for (std::size_t t = 0; t < sr.transitions.size(); ++t)
                state.transitions.push_back(
                    TransitionOf(file, At(statePath + ".transitions", t), sr.transitions[t]));
            for (const BehaviourRecord& b : sr.behaviours) {
                std::shared_ptr<StateMachineBehaviour> prototype = b.prototype;
                // Dereferenced without a check because reading the record has already refused
                // class names that FindType does not know.
                const StateMachineBehaviour::Factory make = *StateMachineBehaviour::FindType(b.type);
                // The captured pointer keeps the prototype alive after the records are gone. A
                // call makes a new instance and copies the prototype's fields into it through
                // JSON, so animators do not share state; whatever the JSON does not carry keeps
                // the value the factory gave it.
                state.behaviours.push_back([prototype, make] {
                    std::unique_ptr<StateMachineBehaviour> copy = make();
                    JsonUtility::FromJsonOverwrite(JsonUtility::ToJson(*prototype), *copy);
                    return copy;
                });
            }
            // At this point s equals the number of states already in the layer, so it is the index
            // the push below gives this state.
            if (sr.name == lr.defaultState) layer.defaultState = static_cast<int>(s);
            layer.states.push_back(std::move(state));
        }
        // A layer without states also ends here, as no name can have matched.
        if (layer.defaultState < 0)
            file.Fail(layerPath + ".defaultState", "\"" + lr.defaultState + "\" is not a state of the layer");
        for (std::size_t t = 0; t < lr.anyState.size(); ++t)
            layer.anyStateTransitions.push_back(
                TransitionOf(file, At(layerPath + ".anyState", t), lr.anyState[t]));
        controller->AddLayer(std::move(layer));
    }
    // Build loops over the layers and would accept a controller that has none, so this has to be
    // checked here.
    if (record.layers.empty()) file.Fail("layers", "a controller needs at least one layer");
    // Build knows nothing of files, so its exception is turned into a load failure. The path is
    // just "layers"; the message carries the names involved.
    try {
        controller->Build();
    } catch (const std::invalid_argument& e) {
        file.Fail("layers", e.what());
    }
    return controller;
}

GLOAMWICK_ASSET_KIND(AnimatorController, ".controller", AnimatorControllerLoader::Load);

} // namespace engine

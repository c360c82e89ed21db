/*
 * Turns the text plans of levels into scene files in JSON. MakeScenes reads a folder's plans in
 * name order, ParseLevelPlan turns each text into a LevelPlan and checks it, and WriteScene builds
 * a list of Object entries from the map's letters and writes them out. The checks come first for a
 * reason: the writing half takes the first cell of a letter or looks up a waypoint without testing
 * that it is there. Objects refer to one another by id strings, so an id and its references must
 * change together. A fault in a plan ends the run of MakeScenes with an exception that gives
 * source and line.
 */
#include "tools/levelgen/LevelPlan.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace gloamwick::levelgen {

namespace {

// The letters a map row may hold; ParseLevelPlan refuses others. A new letter has to be added here
// first, then to Walkable if it blocks a cupboard's way out. Decor keeps away from a new letter by
// itself, since it wants nothing but floor and wall next to a prop.
constexpr const char* kLetters = "#.PEsmlcbhrTt0123456789ukndVvf";

// Throws with "source:line: what". Being noreturn, it lets CheckedLook end in a call to it without
// a return value.
[[noreturn]] void Fail(const std::string& source, int line, const std::string& what) {
    throw std::runtime_error(source + ":" + std::to_string(line) + ": " + what);
}

// Text of nothing but blanks gives an empty string. The carriage return counts as a blank, so
// plans with Windows line ends read the same as others.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Numbers as the scene files write them: at most four decimals, no trailing zeros.
std::string Num(float value) {
    // 0.5 is printed as 0.5000 and cut to 0.5; 3 is printed as 3.0000, cut to "3." and then to 3.
    // A tiny negative such as -0.00001 rounds to -0.0000, is cut to -0 and written as 0.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(value));
    std::string text = buffer;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

std::string Vec2(float x, float y) {
    return "{\"x\": " + Num(x) + ", \"y\": " + Num(y) + "}";
}
std::string Vec3(float x, float y, float z) {
    return "{\"x\": " + Num(x) + ", \"y\": " + Num(y) + ", \"z\": " + Num(z) + "}";
}
std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}
// The asset is a path below art/ without its ending: "level/rug" gives "art/level/rug.sprite".
std::string Sprite(const std::string& asset) {
    return "{\"asset\": \"art/" + asset + ".sprite\"}";
}

// One object of the scene, written as an entry of the "objects" list.
struct Object {
    // The string that a "ref" elsewhere in the scene uses to reach this object. Like the four
    // strings after it, it is left out of the file when empty.
    std::string id;
    std::string name;
    std::string tag;
    std::string layer;
    std::string prefab;
    // Set by At. Objects that never call it, such as the panels made from a prefab alone, get no
    // localPosition in the file, which is not the same as writing a position of zero.
    bool hasPosition = false;
    float x = 0, y = 0, z = 0;
    bool hasScale = false;
    float sx = 1, sy = 1;
    bool active = true;
    std::vector<std::string> components; // each a JSON object
    std::vector<Object> children;

    // At, Scale and Add return the object itself, so the calls can be chained. At and Scale
    // replace the earlier values, while Add appends, so components stand in the file in the order
    // they were added.
    Object& At(float px, float py, float pz) {
        hasPosition = true;
        x = px;
        y = py;
        z = pz;
        return *this;
    }
    Object& Scale(float qx, float qy) {
        hasScale = true;
        sx = qx;
        sy = qy;
        return *this;
    }
    Object& Add(const std::string& component) {
        components.push_back(component);
        return *this;
    }

    // Collects the short fields in parts first, so that commas go between those that are present.
    // The component and child lists start with a comma of their own, so an object needs at least
    // one short field, such as a name or prefab, or the JSON would open with a comma. Children are
    // written by the same method, two blanks further in.
    void Write(std::ostringstream& out, const std::string& indent) const {
        out << indent << "{";
        std::vector<std::string> parts;
        if (!id.empty()) parts.push_back("\"id\": " + Quote(id));
        if (!name.empty()) parts.push_back("\"name\": " + Quote(name));
        if (!tag.empty()) parts.push_back("\"tag\": " + Quote(tag));
        if (!layer.empty()) parts.push_back("\"layer\": " + Quote(layer));
        if (!prefab.empty()) parts.push_back("\"prefab\": {\"asset\": " + Quote(prefab) + "}");
        if (!active) parts.push_back("\"active\": false");
        if (hasPosition || hasScale) {
            std::string transform = "\"transform\": {";
            if (hasPosition) transform += "\"localPosition\": " + Vec3(x, y, z);
            // The comma is needed only when a position stands before the scale. The z scale is
            // fixed at 1, as Scale takes x and y alone.
            if (hasScale)
                transform += std::string(hasPosition ? ", " : "") + "\"localScale\": " + Vec3(sx, sy, 1);
            parts.push_back(transform + "}");
        }
        for (std::size_t i = 0; i < parts.size(); ++i)
            out << (i == 0 ? "" : ", ") << parts[i];
        if (!components.empty()) {
            out << ",\n" << indent << " \"components\": [\n";
            for (std::size_t i = 0; i < components.size(); ++i)
                out << indent << "  " << components[i] << (i + 1 < components.size() ? ",\n" : "\n");
            out << indent << " ]";
        }
        if (!children.empty()) {
            out << ",\n" << indent << " \"children\": [\n";
            for (std::size_t i = 0; i < children.size(); ++i) {
                children[i].Write(out, indent + "  ");
                out << (i + 1 < children.size() ? ",\n" : "\n");
            }
            out << indent << " ]";
        }
        out << "}";
    }
};

// An empty asset leaves the sprite field out. StainAt uses this, because a stain names its picture
// in its Stain component instead.
std::string SpriteRenderer(const std::string& asset, int sortingOrder) {
    std::string fields = "{";
    if (!asset.empty()) fields += "\"sprite\": " + Sprite(asset) + ", ";
    fields += "\"sortingOrder\": " + std::to_string(sortingOrder) + "}";
    return "{\"type\": \"SpriteRenderer\", \"fields\": " + fields + "}";
}

std::string Trigger(float radius) {
    return "{\"type\": \"CircleCollider2D\", \"fields\": {\"isTrigger\": true, \"radius\": " + Num(radius) +
           "}}";
}

// Both cameras clear to the night's dark, so the overview frames the level on the same colour.
constexpr const char* kBackground = "\"backgroundColor\": {\"r\": 0.08, \"g\": 0.07, \"b\": 0.1, \"a\": 1}";

// A bare field without braces or commas, made to be set into the middle of a "fields" object;
// whoever uses it adds the commas around it.
constexpr const char* kPromptOffset = "\"PromptOffset\": {\"x\": 0, \"y\": 0.8, \"z\": 0}";

// The rectangles of wall cells: runs along each row, merged down while the run below is the same.
struct Rect {
    // Measured in map cells, with column and row naming the top-left cell; rows count downwards
    // from the top of the map.
    int column, row, width, height;
};
// Covers each wall cell by exactly one rectangle. For the rows "####", "#..#", "####" the full top
// run matches neither single cell below it and is finished, the two single cells don't match the
// full bottom run, and the result is four rectangles: top, left, right, bottom.
std::vector<Rect> WallRects(const LevelPlan& plan) {
    std::vector<Rect> done, open;
    // The loop takes one turn more than there are rows. That turn finds no runs, so the rectangles
    // still open at the bottom of the map are moved to done; without it they would be lost.
    for (int row = 0; row <= plan.Height(); ++row) {
        std::vector<Rect> runs;
        if (row < plan.Height())
            for (int column = 0; column < plan.Width();) {
                if (plan.At(column, row) != '#') {
                    ++column;
                    continue;
                }
                // The run is taken as far as it goes, and column then jumps to its end, so two
                // runs in a row never touch.
                int end = column;
                while (end < plan.Width() && plan.At(end, row) == '#')
                    ++end;
                runs.push_back({column, row, end - column, 1});
                column = end;
            }
        // Becomes the list of open rectangles, those that reach down to the current row. What is
        // left in open after the runs have been matched found no equal run here and is finished.
        std::vector<Rect> next;
        for (const Rect& run : runs) {
            auto same = std::ranges::find_if(
                open, [&](const Rect& r) { return r.column == run.column && r.width == run.width; });
            if (same != open.end()) {
                // Copied before the erase, which makes the iterator useless. Erasing it also keeps
                // the old, shorter rectangle from being counted as finished below.
                Rect grown = *same;
                ++grown.height;
                open.erase(same);
                next.push_back(grown);
            } else {
                next.push_back(run);
            }
        }
        for (const Rect& r : open)
            done.push_back(r);
        open = next;
    }
    // Rectangles are finished in order of their last row, not their first. Sorting by top-left
    // cell makes the wall numbers in the scene follow the map from top to bottom and left to
    // right.
    std::ranges::sort(done, [](const Rect& a, const Rect& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    return done;
}

// The conversation's speakers: the plan's speaker, and Wick, who answers with the player's own
// speaker and bubble (they come with the player prefab).
std::string TalkActors(const TalkPlan& talk) {
    // The two refs must match ids given in WriteScene: "speaker" is the id of the DialogueActor
    // component, "player" that of the player object.
    return "[{\"Name\": " + Quote(talk.speaker) +
           ", \"Actor\": {\"ref\": \"speaker\"}}, {\"Name\": \"Wick\", \"Actor\": {\"ref\": \"player\"}}]";
}

// The story-mode finds: the key that opens an extra and the rosette that gives a look. Each is used
// with the use button; neither counts for the level's goal (kind 1), and each is gone at start once
// what it gives is had, and outside story mode.
void WritePickups(const LevelPlan& plan, std::vector<Object>& objects) {
    // Writes one find at the letter's cell. CheckPickups has made sure that the letter is on the
    // map once when its plan line is there, so front() has a cell to give. The field name differs
    // by type, which is why it is passed in with its number.
    const auto pickup = [&](char letter, const char* name, const char* art, const char* type,
                            const char* field, int number) {
        const Cell cell = plan.CellsOf(letter).front();
        Object find;
        find.name = name;
        find.At(plan.X(cell.column), plan.Y(cell.row), 0)
            .Add(SpriteRenderer(art, 2))
            .Add(Trigger(0.6f))
            .Add(std::string("{\"type\": \"") + type + "\", \"fields\": {\"Kind\": 1, " + kPromptOffset +
                 ", \"" + field + "\": " + std::to_string(number) + "}}");
        objects.push_back(find);
    };
    // Zero or more means that the plan had the line; the parser admits 20 to 29 here and 1 to 10
    // for the look below, so a negative number can only mean no line.
    if (plan.unlockEntry >= 0)
        pickup('u', "Key", "level/key", "LevelUnlockPickup", "LevelIndex", plan.unlockEntry);
    if (plan.lookFlag >= 0)
        pickup('k', "Rosette", "level/rosette", "VariantPickup", "VariantIndex", plan.lookFlag);
}

// The noise bubbles: without them the guards hear nothing (docs/guards.md).
void WriteHearing(const LevelPlan& plan, std::vector<Object>& objects) {
    if (!plan.hearing) return;
    Object hints;
    hints.name = "Hint Bubbles";
    hints.Add("{\"type\": \"HintSpawner\"}")
        .Add("{\"type\": \"PrefabPool\", \"fields\": {\"Prefab\": {\"asset\": \"prefabs/HintBubble.json\"}, "
             "\"Size\": 6}}");
    objects.push_back(hints);
}

// A crate the level asks to have delivered.
Object DeliveryCrate(const LevelPlan& plan, const Cell& cell, const std::string& name) {
    // Serves both the crates 'c' and the movable crate, to which WriteVariants adds one more
    // component. The picture sits on a child without a position of its own, while the trigger and
    // the carrying are on the crate itself.
    Object crate;
    crate.name = name;
    crate.tag = "Delivery";
    crate.At(plan.X(cell.column), plan.Y(cell.row), 0)
        .Add(Trigger(0.8f))
        .Add(std::string("{\"type\": \"CarriableObject\", \"fields\": {\"Weight\": 0.5, ") + kPromptOffset +
             ", \"DropNoiseRadius\": 1}}");
    Object look;
    look.name = "Floor Sprite";
    look.Add(SpriteRenderer("interaction/crate", 1));
    crate.children.push_back(look);
    return crate;
}

// The renderer gets a sorting order but no sprite; the texture name goes to the Stain component.
// At -4 the stain is drawn over the floor (-10), the decor (-6) and the rugs (-5).
Object StainAt(const LevelPlan& plan, const Cell& cell, const char* texture, const std::string& name) {
    Object stain;
    stain.name = name;
    stain.At(plan.X(cell.column), plan.Y(cell.row), 0.1)
        .Add(SpriteRenderer("", -4))
        .Add(std::string("{\"type\": \"Stain\", \"fields\": {\"TextureName\": \"") + texture +
             "\", \"PixelsPerUnit\": 32}}");
    return stain;
}

// Used for the ways out of a cupboard. Wall, cupboard, bin and table block a way; a crate does
// not. Cells beyond the map come back from LevelPlan::At as wall, so they block too.
bool Walkable(char letter) {
    return letter != '#' && letter != 'h' && letter != 'b' && letter != 'f';
}

// The day and night lines of a plan: `nightfall`, `night NAME`, `day NAME`. False for any other key.
bool ParseDayNightLine(const std::string& key, const std::string& value, DayNightPlan& dayNight,
                       const std::string& source, int line) {
    // Stores what it reads into dayNight straight away, so a true result means that the line is
    // fully dealt with.
    if (key == "nightfall") {
        if (!value.empty()) Fail(source, line, "'nightfall' takes nothing after it");
        dayNight.nightfall = true;
        return true;
    }
    if (key != "night" && key != "day") return false;
    // The value has been trimmed by the caller, so a blank still in it means more than one word.
    if (value.empty() || value.find(' ') != std::string::npos)
        Fail(source, line, "'" + key + "' names one guard");
    // The line number is kept because the name can't be checked yet: the guard's own line may come
    // later in the plan. CheckDayNightAndVariants does it once the whole text is read.
    dayNight.postedOnly.push_back({value, key == "night", line});
    return true;
}

// Runs after the last line, so the lines of a plan may stand in any order. Faults of a posted
// guard are reported at his own line, those of map letters at the line where the map starts.
void CheckDayNightAndVariants(const LevelPlan& plan, const std::string& source, int mapLine) {
    const DayNightPlan& dayNight = plan.dayNight;
    if (!dayNight.nightfall && (!plan.CellsOf('n').empty() || !plan.CellsOf('d').empty()))
        Fail(source, mapLine, "lamps 'n' and daylight 'd' on the map need a 'nightfall' line");
    for (const PostedGuard& posted : dayNight.postedOnly) {
        if (!dayNight.nightfall)
            Fail(source, posted.line, "a guard posted by day or night needs 'nightfall'");
        if (std::ranges::none_of(plan.guards, [&](const GuardPlan& g) { return g.name == posted.name; }))
            Fail(source, posted.line, "no guard is named " + posted.name);
        // The count includes the entry being looked at, so 1 is the normal result. A second entry
        // is refused even when it repeats the first: a guard posted both ways would be switched
        // off at both times.
        if (std::ranges::count_if(dayNight.postedOnly,
                                  [&](const PostedGuard& p) { return p.name == posted.name; }) > 1)
            Fail(source, posted.line, posted.name + " is posted only by day or only by night, once");
    }
    // WriteVariants takes the first 'V' as the crate's home and treats the others in that list as
    // further places, so a second 'V' must be stopped here.
    if (plan.CellsOf('V').size() > 1) Fail(source, mapLine, "the map has at most one movable crate 'V'");
    if (plan.CellsOf('V').empty() && !plan.CellsOf('v').empty())
        Fail(source, mapLine, "a crate's place 'v' on the map without its crate 'V'");
}

// One call in an event's list: it sets the object whose id is target active or inactive.
std::string Listener(const std::string& target, bool active) {
    return std::string("{\"target\": {\"ref\": \"") + target +
           "\"}, \"method\": \"SetActive\", \"argument\": " + (active ? "true" : "false") + "}";
}

// A DayNightVariant whose events call the listeners given (each a comma-separated list, or empty).
std::string DayNightVariant(const std::string& onDay, const std::string& onNight) {
    // With both lists empty the component is written without fields. It still has to be there,
    // since AddDayNight gives one to each guard, in levels without nightfall too.
    std::string fields;
    if (!onDay.empty()) fields += "\"OnDay\": [" + onDay + "]";
    if (!onNight.empty())
        fields += std::string(fields.empty() ? "" : ", ") + "\"OnNight\": [" + onNight + "]";
    if (fields.empty()) return "{\"type\": \"DayNightVariant\"}";
    return "{\"type\": \"DayNightVariant\", \"fields\": {" + fields + "}}";
}

void Append(std::string& list, const std::string& listener) {
    list += (list.empty() ? "" : ", ") + listener;
}

// Every guard answers to the time of day (the guard-tuning modes look for his variant): by night his
// lantern burns, and a guard posted only by night (or by day) leaves his post at the other time.
void AddDayNight(const LevelPlan& plan, const GuardPlan& planned, Object& guard) {
    // The guard's number comes from his place in memory within plan.guards, starting at 1. So
    // planned must be a reference to the element itself; a copy would make the subtraction
    // meaningless.
    const std::string index = std::to_string(&planned - plan.guards.data() + 1);
    std::string onDay, onNight;
    if (plan.dayNight.nightfall) {
        Object lantern;
        lantern.id = "lantern_" + index;
        lantern.name = "Lantern";
        // Off in the file and switched on by the OnNight list, which is why the lantern needs an
        // id. With the guard's number in it, two guards' lanterns stay apart.
        lantern.active = false;
        lantern.At(0.3f, 0.1f, 0).Add(SpriteRenderer("level/lantern_glow", 3));
        guard.children.push_back(lantern);
        Append(onNight, Listener(lantern.id, true));
    }
    // The lists work by switching off: a guard posted by night is made inactive in OnDay, one
    // posted by day in OnNight. He is active in the file, so the time he does serve needs no call.
    for (const PostedGuard& posted : plan.dayNight.postedOnly) {
        if (posted.name != planned.name) continue;
        // Only a posted guard is given an id, since nothing else here refers to a guard.
        guard.id = "guard_" + index;
        Append(posted.byNight ? onDay : onNight, Listener(guard.id, false));
    }
    guard.Add(DayNightVariant(onDay, onNight));
}

// The pieces that change from one start of the level to the next (the pruner arranges them first):
// tables that may be gone, and the movable crate, put at one of its places, whose spill shows there
// under it (the crate is a carriable: each place keeps its type-3 stain only when the crate stands
// on it).
void WriteVariants(const LevelPlan& plan, std::vector<Object>& objects) {
    // Writes nothing when the map has neither tables nor a movable crate. Places start with the
    // crate's own cell 'V' and the 'v' cells follow, so place 1 is where the crate stands in the
    // file.
    const std::vector<Cell> tables = plan.CellsOf('f');
    std::vector<Cell> places = plan.CellsOf('V');
    if (places.empty() && tables.empty()) return;
    Object pruner;
    pruner.name = "Level Variants";
    // Pushed before the tables, places and crate that it is to arrange, so it also stands before
    // them in the scene.
    pruner.Add("{\"type\": \"LevelVariantPruner\"}");
    objects.push_back(pruner);
    int count = 0;
    for (const Cell& cell : tables) {
        Object table;
        table.name = "Table " + std::to_string(++count);
        table.layer = "Walls";
        table.At(plan.X(cell.column), plan.Y(cell.row), 0)
            .Add(SpriteRenderer("level/table", 0))
            .Add("{\"type\": \"BoxCollider2D\", \"fields\": {\"size\": {\"x\": 0.9, \"y\": 0.9}}}")
            .Add("{\"type\": \"LevelVariant\", \"fields\": {\"RandomRemoval\": true, \"Chance\": 0.5}}");
        objects.push_back(table);
    }
    // With tables alone the work ends here; the steps below need a home cell for the crate.
    if (places.empty()) return;
    const Cell home = places.front();
    for (const Cell& cell : plan.CellsOf('v'))
        places.push_back(cell);
    std::string slots;
    // The count starts again, as the places are numbered apart from the tables. One 'V' and two
    // 'v' give crate_place_1 to crate_place_3, each with the crate_spill of the same number.
    count = 0;
    for (const Cell& cell : places) {
        const std::string number = std::to_string(++count);
        // Each place has its own spill, and the two are tied by id: StainForType3 holds the ref to
        // the spill. Spill and place share a cell, so that the stain shows where the crate stands.
        Object spill = StainAt(plan, cell, "blot_medium", "Crate Spill " + number);
        spill.id = "crate_spill_" + number;
        objects.push_back(spill);
        Object place;
        place.name = "Crate Place " + number;
        // The crate_place id belongs to the component and not to the object, and the crate's Slots
        // refer to it by that id.
        place.At(plan.X(cell.column), plan.Y(cell.row), 0)
            .Add("{\"id\": \"crate_place_" + number +
                 "\", \"type\": \"StainVariantHandler\", \"fields\": {\"StainForType3\": {\"ref\": \"" +
                 spill.id + "\"}}}");
        objects.push_back(place);
        slots += std::string(count == 1 ? "" : ", ") + "{\"ref\": \"crate_place_" + number + "\"}";
    }
    Object crate = DeliveryCrate(plan, home, "Moving Crate");
    // This list of slots is what makes the crate movable: a plain crate 'c' comes from the same
    // DeliveryCrate but has no LevelVariant.
    crate.Add("{\"type\": \"LevelVariant\", \"fields\": {\"Order\": 1, \"Slots\": [" + slots + "]}}");
    objects.push_back(crate);
}

// The level by night: a shade over the whole map, the lamps' light; by day the windows' light on the
// floor. One variant switches them when the level starts.
void WriteDayNight(const LevelPlan& plan, std::vector<Object>& objects) {
    // Builds the two event lists while it makes the objects, then hands them to a single
    // DayNightVariant at the end. Whatever is switched starts inactive in the file, so the shade
    // and lights appear only once their list is called.
    if (!plan.dayNight.nightfall) return;
    std::string onDay, onNight;
    Object shade;
    shade.id = "night_shade";
    shade.name = "Night Shade";
    shade.active = false;
    // Two of scale for each unit of the map, as with the wall blocks: a map of 20 by 12 cells gets
    // a scale of 40 by 24. The shade is centred on the origin, as the map is.
    shade.At(0, 0, 0.2f)
        .Scale(static_cast<float>(plan.Width()) * 2.0f, static_cast<float>(plan.Height()) * 2.0f)
        .Add(SpriteRenderer("level/night_shade", -3));
    objects.push_back(shade);
    Append(onNight, Listener(shade.id, true));
    int count = 0;
    for (const Cell& cell : plan.CellsOf('n')) {
        const std::string number = std::to_string(++count);
        Object lamp;
        lamp.name = "Lamp " + number;
        lamp.At(plan.X(cell.column), plan.Y(cell.row), 0).Add(SpriteRenderer("interaction/lamp", 1));
        // The light is a child of the lamp and is switched alone, so the lamp itself stays visible
        // by day. Having no position, it lies where the lamp does.
        Object light;
        light.id = "lamp_light_" + number;
        light.name = "Lamp Light";
        light.active = false;
        light.Add(SpriteRenderer("level/lamp_glow", -2));
        lamp.children.push_back(light);
        objects.push_back(lamp);
        Append(onNight, Listener(light.id, true));
    }
    count = 0;
    // The windows' light works the other way round from the lamps: it is switched on by the OnDay
    // list.
    for (const Cell& cell : plan.CellsOf('d')) {
        Object daylight;
        daylight.id = "daylight_" + std::to_string(++count);
        daylight.name = "Daylight " + std::to_string(count);
        daylight.active = false;
        daylight.At(plan.X(cell.column), plan.Y(cell.row), 0.4f).Add(SpriteRenderer("level/daylight", -7));
        objects.push_back(daylight);
        Append(onDay, Listener(daylight.id, true));
    }
    Object variant;
    variant.name = "Day And Night";
    variant.Add(DayNightVariant(onDay, onNight));
    objects.push_back(variant);
}

// The panel that slides in when the last gameplay scene is completed; in every other level it stays
// hidden, so each level carries it and the build list alone says which one is last.
void AddLastLevelPanel(std::vector<Object>& objects) {
    Object panel;
    panel.prefab = "prefabs/LastLevelPanel.json";
    objects.push_back(panel);
}

// The looks of the levels, as tools/artgen draws them under art/level/<look>/: a floor picture of
// 4 × 4 units that repeats (with sprites of its top-left corner for a map's last column and row), a
// wall block and the props that lie about as decor.
struct LevelLook {
    // Both the word after "look" in a plan and the name of the folder under art/level/, so a new
    // look needs its pictures in a folder of the same name.
    const char* name;
    // Exactly three, used in turn by Decor with a remainder by 3.
    std::array<const char*, 3> props;
    const char* livery; // the guards' livery (art/guard/guard_<livery>.mat), or none: the night blue
};
constexpr std::array<LevelLook, 5> kLooks{{
    {"kitchen", {"sack", "basket", "pot"}, nullptr},
    {"parquet", {"barrel", "books", "chair"}, nullptr},
    {"chequer", {"washtub", "candles", "fern"}, nullptr},
    {"marble", {"urn", "bust", "armchair"}, "house"},
    {"boards", {"hay", "bucket", "rope"}, "yard"},
}};
// In cells, which are one unit wide each. The names of the corner sprites, up to 3 in either
// direction when cut, follow from this number.
constexpr int kFloorTile = 4;

// Returns the name unchanged when the table has it. The list of known names is gathered on the way
// and is used only in the error message.
std::string CheckedLook(const std::string& name, const std::string& source, int line) {
    std::string known;
    for (const LevelLook& look : kLooks) {
        if (name == look.name) return name;
        known += std::string(known.empty() ? "" : ", ") + look.name;
    }
    Fail(source, line, "unknown look '" + name + "' (" + known + ")");
}

// The plan's own look, else its group's (the groups the music keeps too): story levels 1 to 5 the
// kitchens, 6 to 10 the halls' parquet, 11 to 15 the working rooms' chequer, 16 to 20 the state
// rooms' marble, the extras the outbuildings' boards.
const LevelLook& LookOf(const LevelPlan& plan) {
    // The number is read from the file name after its first five letters: "Level07" gives 7 and so
    // the kitchen, "Level12" gives 12 and the chequer. A name that starts with neither Level nor
    // Extra leaves the level at 0 and gets the kitchen as well.
    std::string name = plan.look;
    if (name.empty()) {
        int level = 0;
        if (plan.file.rfind("Level", 0) == 0) std::sscanf(plan.file.c_str() + 5, "%d", &level);
        name = plan.file.rfind("Extra", 0) == 0 ? "boards"
               : level > 15                     ? "marble"
               : level > 10                     ? "chequer"
               : level > 5                      ? "parquet"
                                                : "kitchen";
    }
    // The search always finds an entry: the plan's own look has passed CheckedLook, and the names
    // chosen above are in kLooks. A look renamed in the table must be renamed above too, or this
    // would read past its end. The reference stays good, as the table lives as long as the
    // program.
    return *std::ranges::find_if(kLooks, [&](const LevelLook& look) { return name == look.name; });
}

// The floor laid in pictures from the map's top-left corner; the last column and row take the
// corner sprite of what is left, so nothing lies beyond the map. Each picture reaches a twentieth of
// a unit over its neighbours: pictures that only met edge to edge would leave a line of the
// background between them wherever the screen rounds their edges apart.
std::vector<Object> FloorTiles(const LevelPlan& plan, const LevelLook& look) {
    std::vector<Object> tiles;
    const std::string folder = std::string("level/") + look.name + "/";
    for (int row = 0; row < plan.Height(); row += kFloorTile)
        for (int column = 0; column < plan.Width(); column += kFloorTile) {
            // What is left of the map at this column and row, at most 4. A map 10 cells wide has
            // pictures at columns 0, 4 and 8, the last with w = 2; where h is 4, that one takes
            // the sprite floor_2x4.
            const int w = std::min(kFloorTile, plan.Width() - column),
                      h = std::min(kFloorTile, plan.Height() - row);
            const std::string sprite = w == kFloorTile && h == kFloorTile
                                           ? folder + "floor"
                                           : folder + "floor_" + std::to_string(w) + "x" + std::to_string(h);
            Object tile;
            tile.name = "Floor " + std::to_string(tiles.size() + 1);
            // X and Y give the middle of a cell. Half a unit left and up is the cell's corner, and
            // half the picture's size back from there is the picture's middle. Rows count down
            // while y grows upwards, hence the opposite signs.
            tile.At(plan.X(column) - 0.5f + w / 2.0f, plan.Y(row) + 0.5f - h / 2.0f, 1)
                .Scale((w + 0.1f) / w, (h + 0.1f) / h)
                .Add(SpriteRenderer(sprite, -10));
            tiles.push_back(tile);
        }
    return tiles;
}

// A few of the look's props along the rooms' walls, corners first, as decor: a sprite each and
// nothing else, so they block nobody and hide nothing (none beside the start, the exit, a crate, bin
// or cupboard, a speaker, his area or a waypoint, none within two cells of a stain, and none within
// five cells of another).
std::vector<Object> Decor(const LevelPlan& plan, const LevelLook& look) {
    // Looks at the five by five cells around the place. The inner three by three may hold only
    // floor and wall; further out just the stains matter. Near the map's edge the lookups run
    // outside and get wall, which doesn't count as busy.
    auto busy = [&](int column, int row) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const char letter = plan.At(column + dx, row + dy);
                const bool near = std::abs(dx) <= 1 && std::abs(dy) <= 1;
                if ((near && letter != '.' && letter != '#') || letter == 's' || letter == 'm' ||
                    letter == 'l')
                    return true;
            }
        return false;
    };
    auto wall = [&](int column, int row) { return plan.At(column, row) == '#'; };
    std::vector<Cell> corners, sides;
    for (const Cell& cell : plan.CellsOf('.')) {
        if (busy(cell.column, cell.row)) continue;
        // True for a wall above or below, just as beside is for left or right. A cell with both
        // kinds is taken as a corner, one with a single kind as a side, and a cell in the open is
        // dropped.
        const bool above = wall(cell.column, cell.row - 1) || wall(cell.column, cell.row + 1);
        const bool beside = wall(cell.column - 1, cell.row) || wall(cell.column + 1, cell.row);
        if (above && beside)
            corners.push_back(cell);
        else if (above || beside)
            sides.push_back(cell);
    }
    // A fixed shuffle by the cell and the level, so each level has its own corners furnished.
    auto order = [&](const Cell& cell) {
        // Unsigned on purpose: the products overflow and simply wrap round, so the same cell and
        // file name give the same number on each run. No random source is used, as the scene has
        // to come out the same again.
        unsigned h =
            static_cast<unsigned>(cell.column) * 73856093u ^ static_cast<unsigned>(cell.row) * 19349663u;
        for (char c : plan.file)
            h = h * 31u + static_cast<unsigned char>(c);
        h ^= h >> 13;
        return h * 2654435761u;
    };
    auto shuffle = [&](std::vector<Cell>& cells) {
        // Equal numbers are settled by row and then column. Without that the order of such cells
        // would be left to the sort, and the scene could differ between libraries.
        std::ranges::sort(cells, [&](const Cell& a, const Cell& b) {
            return order(a) != order(b) ? order(a) < order(b)
                                        : (a.row != b.row ? a.row < b.row : a.column < b.column);
        });
    };
    shuffle(corners);
    shuffle(sides);
    // Sides go behind the corners after both were shuffled apart, so a side gets a prop only when
    // the corners before it have been tried.
    corners.insert(corners.end(), sides.begin(), sides.end());
    // One prop for each 60 cells of the map, walls included, but at least a limit of 2: 20 by 12
    // cells give 240 / 60 = 4. This is an upper limit; too few fitting cells give fewer props.
    const std::size_t most = static_cast<std::size_t>(std::max(2, plan.Width() * plan.Height() / 60));
    std::vector<Object> props;
    std::vector<Cell> placed;
    for (const Cell& cell : corners) {
        if (placed.size() == most) break;
        // The distance is the greater of the column and row differences, so 5 columns apart in the
        // same row is allowed, while 4 columns and 4 rows apart is not.
        if (std::ranges::any_of(placed, [&](const Cell& other) {
                return std::max(std::abs(other.column - cell.column), std::abs(other.row - cell.row)) < 5;
            }))
            continue;
        Object prop;
        prop.name = "Decor " + std::to_string(placed.size() + 1);
        // The number of props placed so far picks the next one, so the look's three props take
        // turns. The order -6 puts them above the floor and below rugs and stains.
        prop.At(plan.X(cell.column), plan.Y(cell.row), 0.6)
            .Add(SpriteRenderer(std::string("level/") + look.name + "/" + look.props[placed.size() % 3], -6));
        props.push_back(prop);
        placed.push_back(cell);
    }
    return props;
}

// The state rooms' guards in the house's black and crimson, the outbuildings' in olive: the look's
// livery on each of the guard's skeletons (GuardLivery).
void AddLivery(Object& guard, const LevelLook& look) {
    // A look without a livery adds no component, and the guard's prefab is left as it is.
    if (look.livery == nullptr) return;
    guard.Add(
        std::string("{\"type\": \"GuardLivery\", \"fields\": {\"Material\": {\"asset\": \"art/guard/guard_") +
        look.livery + ".mat\"}}}");
}

// The speaker standing where he talks, when the art has a figure of him (art/speakers/<name>): a
// child with the sprite only, so that he blocks no one.
void AddSpeakerFigure(Object& speaker, const std::string& name) {
    // The names must match the speaker in the plan letter for letter, and each needs a sprite
    // under art/speakers/. A speaker not listed here still gets his bubble and talk area, but no
    // figure.
    static constexpr std::array<const char*, 4> kDrawn = {"Marrow", "Tamsin", "Odell", "Brannock"};
    if (std::ranges::find(kDrawn, name) == kDrawn.end()) return;
    Object figure;
    figure.name = "Figure";
    figure.Add(SpriteRenderer("speakers/" + name, 10));
    speaker.children.push_back(figure);
}

} // namespace

// Cells outside the map count as wall. WallRects, Decor and the cupboards' ways out can thus ask
// for a neighbour without checking the edge first.
char LevelPlan::At(int column, int row) const {
    if (row < 0 || row >= Height() || column < 0 || column >= Width()) return '#';
    return map[row][column];
}

// Goes row by row from the top and left to right. Numbers in names and ids follow this order, and
// front() is the topmost, then leftmost cell. An absent letter gives an empty list. Reading each
// row up to Width() relies on rows of equal length, which the parser enforces.
std::vector<Cell> LevelPlan::CellsOf(char letter) const {
    std::vector<Cell> cells;
    for (int row = 0; row < Height(); ++row)
        for (int column = 0; column < Width(); ++column)
            if (map[row][column] == letter) cells.push_back({column, row, letter});
    return cells;
}

namespace {

// The pickups' plan lines: `unlock ENTRY` (the extra the key opens: 20 to 29) and `rosette FLAG`
// (the look flag the rosette gives: 1 to 10; flag 0 is the look every player has), and `hearing` (the
// guards hear noises). False for another line.
bool ParsePickupLine(const std::string& key, const std::string& value, LevelPlan& plan,
                     const std::string& source, int line) {
    if (key == "hearing") {
        if (!value.empty()) Fail(source, line, "'hearing' takes nothing after it: " + value);
        plan.hearing = true;
        return true;
    }
    // False leaves the line to ParseDayNightLine, which the parser asks next.
    if (key != "unlock" && key != "rosette") return false;
    int number = 0;
    try {
        std::size_t used = 0;
        number = std::stoi(value, &used);
        // stoi stops at the first character that is no digit: for "21x" it returns 21 with used at
        // 2 while the text has 3 characters. The throw lands in the catch below, together with
        // those of stoi for an empty, wordy or too large value.
        if (used != value.size()) throw std::invalid_argument(value);
    } catch (const std::exception&) {
        Fail(source, line, "'" + key + "' needs a whole number: " + value);
    }
    if (key == "unlock") {
        if (number < 20 || number > 29) Fail(source, line, "an unlock opens an extra, entry 20 to 29");
        plan.unlockEntry = number;
    } else {
        if (number < 1 || number > 10) Fail(source, line, "a rosette gives look flag 1 to 10");
        plan.lookFlag = number;
    }
    return true;
}

// Each pickup letter is on the map once exactly when its plan line is there.
void CheckPickups(const LevelPlan& plan, const std::string& source, int mapLine) {
    const auto check = [&](char letter, bool planned, const char* what) {
        const std::size_t cells = plan.CellsOf(letter).size();
        // A letter with its plan line must be there once, one without it not at all. WritePickups
        // takes the first cell without looking because of this.
        if (planned ? cells != 1 : cells != 0)
            Fail(source, mapLine, std::string("the map needs ") + (planned ? "one " : "no ") + what);
    };
    check('u', plan.unlockEntry >= 0, "key 'u' (with its 'unlock' line)");
    check('k', plan.lookFlag >= 0, "rosette 'k' (with its 'rosette' line)");
}

} // namespace

// Reads line by line in two states, inside the map and outside it, then checks what can be judged
// only with the whole plan at hand. Blank lines and lines that begin with ';' are skipped outside
// the map. The first fault throws, so a plan that is returned has passed every check WriteScene
// leans on.
LevelPlan ParseLevelPlan(const std::string& text, const std::string& source) {
    LevelPlan plan;
    // The file name without folder and ending, such as "Level07". It names the scene file, picks
    // the look in LookOf and feeds the shuffle in Decor, so renaming a plan can change its floor
    // and its props.
    plan.file = std::filesystem::path(source).stem().string();
    std::istringstream in(text);
    std::string raw;
    int line = 0, mapLine = 0;
    bool inMap = false, hadMap = false;
    while (std::getline(in, raw)) {
        ++line;
        if (inMap) {
            // Unlike other lines, a map row is not trimmed apart from its carriage return. Blanks
            // are no map letters, so a row that is indented or has a blank at its end is refused.
            std::string row = raw;
            if (!row.empty() && row.back() == '\r') row.pop_back();
            if (Trim(row) == "end") {
                inMap = false;
                continue;
            }
            for (char letter : row)
                if (std::string(kLetters).find(letter) == std::string::npos)
                    Fail(source, line, std::string("unknown map letter '") + letter + "'");
            // Rows are compared with the first one, so from here on the map is a full rectangle.
            if (!plan.map.empty() && row.size() != plan.map.front().size())
                Fail(source, line, "the map's rows differ in width");
            plan.map.push_back(row);
            continue;
        }
        const std::string trimmed = Trim(raw);
        if (trimmed.empty() || trimmed.front() == ';') continue;
        const auto space = trimmed.find(' ');
        // Without a blank in the line, space is npos and substr gives the whole line as the key,
        // with an empty value.
        const std::string key = trimmed.substr(0, space);
        const std::string value = space == std::string::npos ? "" : Trim(trimmed.substr(space + 1));
        if (key == "title") {
            plan.title = value;
        } else if (key == "idea") {
            plan.idea = value;
        } else if (key == "threshold") {
            try {
                plan.threshold = std::stof(value);
            } catch (const std::exception&) {
                Fail(source, line, "the threshold is not a number: " + value);
            }
            if (plan.threshold <= 0.0f || plan.threshold > 1.0f)
                Fail(source, line, "the threshold is a share above 0 and at most 1");
        } else if (key == "look") {
            plan.look = CheckedLook(value, source, line);
        } else if (key == "map") {
            // hadMap stays true after 'end', so a second map is caught, while inMap goes back to
            // false there.
            if (hadMap) Fail(source, line, "a second map");
            inMap = hadMap = true;
            // The line of the word "map" itself: row 0 stands on mapLine + 1. The edge check below
            // uses this to name the faulty row.
            mapLine = line;
        } else if (key == "guard") {
            std::istringstream words(value);
            GuardPlan guard;
            guard.line = line;
            words >> guard.name;
            std::string digit;
            while (words >> digit) {
                // Digits are separate words: "1 2 3" is a route of three waypoints, while "123" is
                // refused. The order is kept, and a digit may come back in a route.
                if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9')
                    Fail(source, line, "a waypoint is one digit: " + digit);
                guard.route.push_back(digit[0] - '0');
            }
            if (guard.name.empty() || guard.route.empty())
                Fail(source, line, "a guard needs a name and waypoints");
            plan.guards.push_back(guard);
        } else if (key == "talk") {
            std::istringstream words(value);
            TalkPlan talk;
            talk.line = line;
            words >> talk.speaker >> talk.graph;
            if (talk.speaker.empty() || talk.graph.empty())
                Fail(source, line, "a talk needs a speaker and a dialogue file");
            // WriteScene gives the speaker and the talk fixed ids, which two conversations in one
            // scene would share.
            if (!plan.talks.empty()) Fail(source, line, "a second talk");
            plan.talks.push_back(talk);
        } else if (ParsePickupLine(key, value, plan, source, line)) {
        } else if (ParseDayNightLine(key, value, plan.dayNight, source, line)) {
        } else {
            // Reached only when both helpers in the conditions above returned false; when one
            // returns true, it has stored the line already and its branch has nothing left to do.
            Fail(source, line, "unknown line '" + key + "'");
        }
    }
    if (inMap) Fail(source, mapLine, "the map has no 'end'");
    // Has to come before the edge checks, which take the first and last row. The check for 'P'
    // after it likewise rules out rows without a single cell, on which front() and back() would
    // have nothing to read.
    if (plan.map.empty()) Fail(source, line, "no map");
    if (plan.CellsOf('P').size() != 1) Fail(source, mapLine, "the map needs one player start 'P'");
    if (plan.CellsOf('E').size() != 1) Fail(source, mapLine, "the map needs one exit 'E'");
    // The closed edge keeps everything that is placed, from the start to the waypoints, inside the
    // outer wall.
    for (int row = 0; row < plan.Height(); ++row)
        if (plan.map[row].front() != '#' || plan.map[row].back() != '#')
            Fail(source, mapLine + 1 + row, "the map's edge is wall");
    for (int column = 0; column < plan.Width(); ++column)
        if (plan.map.front()[column] != '#' || plan.map.back()[column] != '#')
            Fail(source, mapLine + 1, "the map's edge is wall");
    const bool talks = !plan.talks.empty();
    if (talks && (plan.CellsOf('T').size() != 1 || plan.CellsOf('t').empty()))
        Fail(source, plan.talks.front().line, "a talk needs one speaker 'T' and its area 't' on the map");
    if (!talks && (!plan.CellsOf('T').empty() || !plan.CellsOf('t').empty()))
        Fail(source, mapLine, "a speaker or talk area on the map without a talk line");
    // Done after reading, as a guard's line may stand before the map. Only digits used in a route
    // are checked; WriteScene looks them up later and counts on finding them.
    for (const GuardPlan& guard : plan.guards)
        for (int waypoint : guard.route)
            if (plan.CellsOf(static_cast<char>('0' + waypoint)).size() != 1)
                Fail(source, guard.line, "waypoint " + std::to_string(waypoint) + " is not once on the map");
    CheckPickups(plan, source, mapLine);
    CheckDayNightAndVariants(plan, source, mapLine);
    return plan;
}

// Builds the objects in the order they will have in the file and writes them at the end. It makes
// no checks of its own, so the plan must come from ParseLevelPlan. Where the order matters, a
// comment says so.
std::string WriteScene(const LevelPlan& plan) {
    const float width = static_cast<float>(plan.Width()), height = static_cast<float>(plan.Height());
    std::vector<Object> objects;

    Object camera;
    camera.name = "Main Camera";
    camera.tag = "MainCamera";
    // The bounds reach a tenth of a unit beyond the map on each side: for a width of 20 they start
    // at x = -10.1 and are 20.2 wide.
    camera.At(0, 0, -10)
        .Add(std::string("{\"type\": \"Camera\", \"fields\": {\"orthographicSize\": 5.2, ") + kBackground +
             "}}")
        .Add("{\"type\": \"CameraKit\", \"fields\": {\"SmoothingMode\": 1, \"Damping\": 0.2}}")
        .Add("{\"type\": \"CameraBounds\", \"fields\": {\"Bounds\": {\"x\": " + Num(-width / 2 - 0.1f) +
             ", \"y\": " + Num(-height / 2 - 0.1f) + ", \"width\": " + Num(width + 0.2f) +
             ", \"height\": " + Num(height + 0.2f) + "}}}");
    objects.push_back(camera);

    // The guards' grid: half-unit nodes over the whole map, blocked by the walls' layer.
    Object grid;
    // Two nodes to a unit: 20 by 12 cells give 40 by 24 nodes of half a unit, which is the map's
    // size again, centred on the origin like the map. A different nodeSize needs a different
    // factor here.
    grid.name = "Pathfinding";
    grid.Add("{\"type\": \"AstarPath\", \"fields\": {\"graphs\": [{\"width\": " +
             std::to_string(plan.Width() * 2) + ", \"depth\": " + std::to_string(plan.Height() * 2) +
             ", \"nodeSize\": 0.5, \"center\": {\"x\": 0, \"y\": 0, \"z\": 0}, \"neighbours\": 8, "
             "\"cutCorners\": false, \"collision\": {\"collisionCheck\": true, \"diameter\": 1.0, \"mask\": "
             "256}}], \"scanOnStartup\": true}}");
    objects.push_back(grid);

    const LevelLook& look = LookOf(plan);
    for (Object& tile : FloorTiles(plan, look))
        objects.push_back(tile);
    for (Object& prop : Decor(plan, look))
        objects.push_back(prop);

    int count = 0;
    for (const Cell& cell : plan.CellsOf('r')) {
        Object rug;
        rug.name = "Rug " + std::to_string(++count);
        rug.At(plan.X(cell.column), plan.Y(cell.row), 0.5).Add(SpriteRenderer("level/rug", -5));
        objects.push_back(rug);
    }

    count = 0;
    for (const Rect& rect : WallRects(plan)) {
        // Sprite and collider are both half a unit, so one scale fits both: a rectangle 4 cells
        // wide is scaled by 8, and 8 times 0.5 is 4 units. The name of the layer, "Walls", is
        // shared with the tables, which stand in the way like walls.
        Object wall;
        wall.name = "Wall " + std::to_string(++count);
        wall.layer = "Walls";
        // The wall block is half a unit: the scale is twice the size in units.
        wall.At(plan.X(rect.column) - 0.5f + rect.width / 2.0f, plan.Y(rect.row) + 0.5f - rect.height / 2.0f,
                0)
            .Scale(rect.width * 2.0f, rect.height * 2.0f)
            .Add(SpriteRenderer(std::string("level/") + look.name + "/wall", 0))
            .Add("{\"type\": \"BoxCollider2D\", \"fields\": {\"size\": {\"x\": 0.5, \"y\": 0.5}}}");
        objects.push_back(wall);
    }

    // Collected letter by letter and then sorted by cell, so a stain's number tells its place on
    // the map and not its size.
    std::vector<Cell> stains;
    for (char letter : {'s', 'm', 'l'})
        for (const Cell& cell : plan.CellsOf(letter))
            stains.push_back(cell);
    std::ranges::sort(stains, [](const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    count = 0;
    for (const Cell& cell : stains) {
        const char* texture = cell.letter == 's'   ? "blot_small"
                              : cell.letter == 'm' ? "blot_medium"
                                                   : "blot_large";
        objects.push_back(StainAt(plan, cell, texture, "Stain " + std::to_string(++count)));
    }

    count = 0;
    for (const Cell& cell : plan.CellsOf('c'))
        objects.push_back(DeliveryCrate(plan, cell, "Crate " + std::to_string(++count)));
    count = 0;
    for (const Cell& cell : plan.CellsOf('b')) {
        Object bin;
        bin.name = "Bin " + std::to_string(++count);
        bin.At(plan.X(cell.column), plan.Y(cell.row), 0)
            .Add(SpriteRenderer("interaction/bin", 0))
            .Add(Trigger(0.9f))
            .Add(std::string("{\"type\": \"CarryInteractable\", \"fields\": {\"PromptType\": 5, ") +
                 kPromptOffset + "}}");
        objects.push_back(bin);
    }
    count = 0;
    for (const Cell& cell : plan.CellsOf('h')) {
        Object cupboard;
        cupboard.name = "Cupboard " + std::to_string(++count);
        // Links two components of the same cupboard: the HidingSpot has this id, and the
        // Interactable calls UseProp on it. The count in it keeps cupboards apart.
        const std::string spot = "Cupboard_" + std::to_string(count) + "_spot";
        // The ways out: each side whose neighbouring cell is open floor.
        static constexpr std::array<const char*, 8> kSides = {"Up",      "Down",      "Right",  "Left",
                                                              "UpRight", "DownRight", "UpLeft", "DownLeft"};
        // These two tables go with kSides entry by entry. Rows count downwards, so Up is a row
        // difference of -1: a cupboard with wall above it gets "UpEnabled": false. All three must
        // be changed together.
        static constexpr std::array<int, 8> kDx = {0, 0, 1, -1, 1, 1, -1, -1};
        static constexpr std::array<int, 8> kDy = {-1, 1, 0, 0, -1, 1, -1, 1};
        std::string peek = "{\"type\": \"PeekPoints\", \"fields\": {";
        for (std::size_t i = 0; i < kSides.size(); ++i)
            peek += std::string(i == 0 ? "" : ", ") + "\"" + kSides[i] + "Enabled\": " +
                    (Walkable(plan.At(cell.column + kDx[i], cell.row + kDy[i])) ? "true" : "false");
        for (const char* side : kSides)
            peek += std::string(", \"") + side + "Offset\": " + Vec2(0, 0);
        peek += "}}";
        cupboard.At(plan.X(cell.column), plan.Y(cell.row), 0)
            .Add(SpriteRenderer("interaction/cupboard", 0))
            .Add(Trigger(0.8f))
            .Add(std::string(
                     "{\"type\": \"Interactable\", \"fields\": {\"PromptType\": 4, \"Reusable\": true, ") +
                 kPromptOffset + ", \"OnUse\": [{\"target\": {\"ref\": \"" + spot +
                 "\"}, \"method\": \"UseProp\"}]}}")
            .Add("{\"id\": \"" + spot + "\", \"type\": \"HidingSpot\"}")
            .Add(peek);
        objects.push_back(cupboard);
    }

    WritePickups(plan, objects);
    // Before the tracker: the spills of the crate's unused places are gone when it counts the stains.
    WriteVariants(plan, objects);

    Object progress;
    progress.name = "Level Progress";
    progress.Add("{\"type\": \"LevelProgressTracker\", \"fields\": {\"Threshold\": " + Num(plan.threshold) +
                 "}}");
    objects.push_back(progress);

    // The conversation: its watcher, the speaker with his bubble, and the area that starts it.
    for (const TalkPlan& talk : plan.talks) {
        Object watcher;
        watcher.name = "Dialogue Watcher";
        watcher.Add("{\"type\": \"DialogueWatcher\"}");
        objects.push_back(watcher);
        // The parser allows a talk only with exactly one 'T' and at least one 't', so the cell
        // here and the box below are never empty.
        const Cell at = plan.CellsOf('T').front();
        Object speaker;
        speaker.name = talk.speaker;
        speaker.At(plan.X(at.column), plan.Y(at.row), 0)
            .Add("{\"type\": \"DialogueActor\", \"id\": \"speaker\"}");
        Object bubble;
        bubble.prefab = "prefabs/DialogueBubble.json";
        speaker.children.push_back(bubble);
        AddSpeakerFigure(speaker, talk.speaker);
        objects.push_back(speaker);
        // The least values start too high and the greatest too low, so the first cell sets all
        // four. The result is the box around all the 't' cells, and gaps between them belong to it
        // as well.
        int minColumn = plan.Width(), maxColumn = 0, minRow = plan.Height(), maxRow = 0;
        for (const Cell& cell : plan.CellsOf('t')) {
            minColumn = std::min(minColumn, cell.column);
            maxColumn = std::max(maxColumn, cell.column);
            minRow = std::min(minRow, cell.row);
            maxRow = std::max(maxRow, cell.row);
        }
        // Columns 3 to 5 and rows 2 to 3 give a size of 3 by 2, centred halfway between the
        // middles of the outer cells. The 1 is added because both end cells count in full.
        Object area;
        area.name = talk.speaker + " Talk";
        area.At((plan.X(minColumn) + plan.X(maxColumn)) / 2.0f, (plan.Y(minRow) + plan.Y(maxRow)) / 2.0f, 0)
            .Add(
                "{\"type\": \"BoxCollider2D\", \"fields\": {\"isTrigger\": true, \"size\": " +
                Vec2(static_cast<float>(maxColumn - minColumn + 1), static_cast<float>(maxRow - minRow + 1)) +
                "}}")
            .Add("{\"type\": \"DialogueTreeController\", \"id\": \"talk\", \"fields\": {\"Graph\": "
                 "{\"asset\": " +
                 Quote(talk.graph) + "}, \"Actors\": " + TalkActors(talk) + "}}")
            .Add("{\"type\": \"DialogueTrigger\", \"fields\": {\"Controller\": {\"ref\": \"talk\"}}}");
        objects.push_back(area);
    }

    const Cell exitCell = plan.CellsOf('E').front();
    // Using the exit runs through the Interactable, whose OnUse list calls Use on the component
    // with the id Exit_door. The mat is a child, so that its scale leaves the exit's trigger
    // alone.
    Object exit;
    exit.name = "Exit";
    exit.At(plan.X(exitCell.column), plan.Y(exitCell.row), 0.5)
        .Add("{\"type\": \"BoxCollider2D\", \"fields\": {\"isTrigger\": true, \"size\": {\"x\": 1, \"y\": "
             "1}}}")
        .Add("{\"id\": \"Exit_door\", \"type\": \"LevelExit\", \"fields\": {\"Delay\": 1.0, \"HidePlayer\": "
             "true}}")
        .Add(std::string("{\"type\": \"Interactable\", \"fields\": {") + kPromptOffset +
             ", \"OnUse\": [{\"target\": {\"ref\": \"Exit_door\"}, \"method\": \"Use\"}]}}");
    Object mat;
    mat.name = "Exit Mat";
    mat.Scale(0.4f, 0.5f).Add(SpriteRenderer("level/rug", -5));
    exit.children.push_back(mat);
    objects.push_back(exit);

    // Keyed by digit, so the waypoints are written in rising order. A digit that no route uses may
    // be on the map several times; the last cell found then wins.
    std::map<int, Cell> waypoints;
    for (char digit = '0'; digit <= '9'; ++digit)
        for (const Cell& cell : plan.CellsOf(digit))
            waypoints[digit - '0'] = cell;
    for (const auto& [digit, cell] : waypoints) {
        Object waypoint;
        waypoint.id = "waypoint_" + std::to_string(digit);
        waypoint.name = "Waypoint " + std::to_string(digit);
        waypoint.At(plan.X(cell.column), plan.Y(cell.row), 0).Add("{\"type\": \"GameEntity\"}");
        objects.push_back(waypoint);
    }
    for (const GuardPlan& plannedGuard : plan.guards) {
        Object guard;
        guard.name = plannedGuard.name;
        guard.prefab = "prefabs/Guard.json";
        // A guard starts on the first waypoint of his route. The lookup finds it, since the parser
        // has checked that the route isn't empty and that each of its digits is on the map.
        const Cell& post = waypoints.at(plannedGuard.route.front());
        std::string route;
        for (std::size_t i = 0; i < plannedGuard.route.size(); ++i)
            route += std::string(i == 0 ? "" : ", ") + "{\"ref\": \"waypoint_" +
                     std::to_string(plannedGuard.route[i]) + "\"}";
        guard.At(plan.X(post.column), plan.Y(post.row), 0)
            .Add("{\"type\": \"FsmOwner\", \"fields\": {\"Graph\": {\"asset\": \"graphs/Guard.fsm\"}, "
                 "\"Variables\": "
                 "{\"variables\": [{\"name\": \"Waypoints\", \"type\": \"List<GameEntity>\", \"value\": [" +
                 route + "]}]}}}");
        AddLivery(guard, look);
        // plannedGuard is the element of plan.guards and not a copy, as AddDayNight works out the
        // guard's number from its address.
        AddDayNight(plan, plannedGuard, guard);
        objects.push_back(guard);
    }

    WriteHearing(plan, objects);
    WriteDayNight(plan, objects);

    const Cell start = plan.CellsOf('P').front();
    Object player;
    // TalkActors refers to the player by this id.
    player.id = "player";
    player.name = "Player";
    player.prefab = "prefabs/Player.json";
    player.At(plan.X(start.column), plan.Y(start.row), 0).Add("{\"type\": \"VisionTarget\"}");
    objects.push_back(player);

    // The panels come from their prefabs alone, without a name or position in the scene.
    Object pause;
    pause.prefab = "prefabs/PausePanel.json";
    objects.push_back(pause);
    Object end;
    end.prefab = "prefabs/LevelEndPanel.json";
    objects.push_back(end);
    AddLastLevelPanel(objects);
    // Same place, size and background as the main camera, but with a depth of 1 and its own tag.
    Object flying;
    flying.name = "Transition Camera";
    flying.tag = "TransitionCamera";
    flying.At(0, 0, -10).Add(
        std::string("{\"type\": \"Camera\", \"fields\": {\"orthographicSize\": 5.2, \"depth\": 1, ") +
        kBackground + "}}");
    objects.push_back(flying);

    std::ostringstream out;
    out << "{\n \"objects\": [\n";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Write leaves out the comma and line end after the object, so the loop can drop the comma
        // after the last one.
        objects[i].Write(out, "  ");
        out << (i + 1 < objects.size() ? ",\n" : "\n");
    }
    out << " ]\n}\n";
    return out.str();
}

std::vector<SceneFile> MakeScenes(const std::string& planFolder) {
    std::vector<std::filesystem::path> plans;
    for (const auto& entry : std::filesystem::directory_iterator(planFolder))
        if (entry.path().extension() == ".level") plans.push_back(entry.path());
    // A directory is listed in no promised order; sorting by path makes the scenes come out in the
    // same order everywhere.
    std::ranges::sort(plans);
    std::vector<SceneFile> scenes;
    for (const auto& path : plans) {
        // Opened as binary, so the bytes arrive unchanged and the parser deals with carriage
        // returns itself.
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error(path.string() + ": cannot read the plan");
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const LevelPlan plan = ParseLevelPlan(text, path.string());
        // Scenes are only collected here and nothing is written to disk. If a later plan fails,
        // the exception leaves the function and the scenes made before it are dropped with it.
        scenes.push_back({"scenes/" + plan.file + ".json", WriteScene(plan)});
    }
    return scenes;
}

} // namespace gloamwick::levelgen

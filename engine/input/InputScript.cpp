/*
 * Turns the text of an input script into checked entries and plays them into an InputSnapshot
 * frame by frame. Parse cuts the text into lines, a LineParser hands ParseEntry the words of one
 * line in order, and a fault at any step leaves as an InputScriptError. After the last line Parse
 * checks controller use against attachment and derives the index tables that playback reads, so
 * entries_ must not change from then on. ApplyTo first brings the mutable cursor_ to the wanted
 * frame, then adds what it holds to the snapshot. As this const call writes the cursor, two
 * threads must not play one script object at once.
 */
#include "engine/input/InputScript.h"

#include "engine/DurableFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>

namespace engine {

namespace {

// Frames beyond this are surely a typing slip (about four and a half hours at 60 frames a second).
constexpr int kMaxFrame = 1'000'000;
// Far beyond any script a person or a tool writes.
constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

std::string Where(const std::string& file, int line) {
    return line > 0 ? file + ":" + std::to_string(line) : file;
}

// Hands out the words of one line from front to back, next_ being the first word not yet taken.
// The file name is held by reference and the tokens are views into the script text, so both must
// outlive the parser.
class LineParser {
  public:
    LineParser(const std::string& file, int line, std::vector<std::string_view> tokens)
        : file_(file), line_(line), tokens_(std::move(tokens)) {}

    // Being noreturn, it lets callers treat a value as good after a failed check has called it,
    // and lets ParseSide end without a return.
    [[noreturn]] void Fail(const std::string& message) const {
        throw InputScriptError(file_, line_, message);
    }

    bool AtEnd() const { return next_ >= tokens_.size(); }
    // An empty view can only mean the end of the line, because Tokens stores no empty words.
    std::string_view Peek() const { return AtEnd() ? std::string_view() : tokens_[next_]; }

    std::string_view Word(std::string_view what) {
        if (AtEnd()) Fail("missing " + std::string(what));
        return tokens_[next_++];
    }

    // Both bounds are inclusive. from_chars stops at the first character it cannot use, so "12x"
    // is caught by comparing `end` with the end of the token; a number too large for int sets
    // `error` and gets the same message.
    int Int(std::string_view what, int min, int max) {
        const std::string_view token = Word(what);
        int value = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (error != std::errc() || end != token.data() + token.size())
            Fail(std::string(what) + " '" + std::string(token) + "' is not a whole number");
        if (value < min || value > max)
            Fail(std::string(what) + " " + std::string(token) + " is outside " + std::to_string(min) +
                 " to " + std::to_string(max));
        return value;
    }

    float Float(std::string_view what, float min, float max) {
        const std::string_view token = Word(what);
        float value = 0.0f;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        // from_chars also accepts "inf" and "nan". NaN has to be stopped here, since both
        // comparisons of the range check below are false for it.
        if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
            Fail(std::string(what) + " '" + std::string(token) + "' is not a number");
        if (value < min || value > max) {
            // A stream prints the bounds as "-1 to 1", where std::to_string would write "-1.000000
            // to 1.000000".
            std::ostringstream range;
            range << min << " to " << max;
            Fail(std::string(what) + " " + std::string(token) + " is outside " + range.str());
        }
        return value;
    }

    // "pad N" at the end of a controller entry; pad 1 without it.
    int OptionalPad() {
        if (AtEnd()) return 1;
        if (Peek() != "pad") Fail("unexpected '" + std::string(Peek()) + "'");
        // Steps over the word "pad" itself; if no number follows, Int reports it as missing.
        ++next_;
        return Int("pad number", 1, 16);
    }

    void End() const {
        if (!AtEnd()) Fail("unexpected '" + std::string(Peek()) + "' at the end of the entry");
    }

  private:
    const std::string& file_;
    int line_;
    std::vector<std::string_view> tokens_;
    std::size_t next_ = 0;
};

// The result points into `line` and copies no text. A run of spaces and tabs counts as one
// separator, so a blank line gives an empty vector.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        // Blanks at the end of the line lead here; without the break an empty token would be
        // stored.
        if (i >= line.size()) break;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t')
            ++j;
        tokens.push_back(line.substr(i, j - i));
        i = j;
    }
    return tokens;
}

// Splits at the first dash: "10-20" gives first 10 and last 20, "12" gives 12 for both. "-5" fails
// on its empty left half, and "1-2-3" fails because "2-3" is not one number.
void ParseFrames(LineParser& p, std::string_view token, InputScript::Entry& entry) {
    const std::size_t dash = token.find('-');
    auto number = [&](std::string_view text) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            p.Fail("frames '" + std::string(token) + "' are not a frame or a range like 10-20");
        // With frames starting at 1, 0 stays free to mean "none" in FirstUncovered and lastFrame.
        if (value < 1 || value > kMaxFrame)
            p.Fail("frame " + std::string(text) + " is outside 1 to " + std::to_string(kMaxFrame));
        return value;
    };
    if (dash == std::string_view::npos) {
        entry.first = entry.last = number(token);
    } else {
        entry.first = number(token.substr(0, dash));
        entry.last = number(token.substr(dash + 1));
        // "10-10" is allowed. The overlap and coverage checks in Parse count on first <= last.
        if (entry.last < entry.first) p.Fail("frame range " + std::string(token) + " ends before it begins");
    }
}

InputScript::Side ParseSide(LineParser& p, std::string_view what) {
    const std::string_view word = p.Word(what);
    if (word == "left") return InputScript::Side::Left;
    if (word == "right") return InputScript::Side::Right;
    p.Fail(std::string(what) + " must be left or right, not '" + std::string(word) + "'");
}

// Takes the words in the fixed order of each kind. Fields a kind does not use keep their defaults,
// so a key entry still says pad 1; code that reads `pad` must look at the kind first.
InputScript::Entry ParseEntry(LineParser& p, std::string_view framesToken) {
    InputScript::Entry e;
    ParseFrames(p, framesToken, e);
    const std::string_view kind = p.Word("what is held (key, button, stick, trigger, touch, mouse or pad)");
    if (kind == "key") {
        e.kind = InputScript::Kind::Key;
        const std::string_view name = p.Word("key name");
        const auto key = KeyCodeFromName(name);
        // Mouse buttons are refused as keys because the snapshot keeps them in a set of their own,
        // which is filled from mouse entries.
        if (!key || *key == KeyCode::Mouse0 || *key == KeyCode::Mouse1 || *key == KeyCode::Mouse2)
            p.Fail("unknown key '" + std::string(name) + "'");
        e.key = *key;
    } else if (kind == "button") {
        e.kind = InputScript::Kind::Button;
        const std::string_view name = p.Word("button name");
        const auto button = GamepadButtonFromName(name);
        if (!button) p.Fail("unknown controller button '" + std::string(name) + "'");
        e.button = *button;
        e.pad = p.OptionalPad();
    } else if (kind == "stick") {
        e.kind = InputScript::Kind::Stick;
        e.side = ParseSide(p, "stick");
        e.value.x = p.Float("stick x", -1.0f, 1.0f);
        e.value.y = p.Float("stick y", -1.0f, 1.0f);
        e.pad = p.OptionalPad();
    } else if (kind == "trigger") {
        e.kind = InputScript::Kind::Trigger;
        e.side = ParseSide(p, "trigger");
        e.amount = p.Float("trigger value", 0.0f, 1.0f);
        e.pad = p.OptionalPad();
    } else if (kind == "touch") {
        e.kind = InputScript::Kind::Touch;
        e.finger = p.Int("finger", 0, 9);
        e.value.x = p.Float("touch x", 0.0f, 100000.0f);
        e.value.y = p.Float("touch y", 0.0f, 100000.0f);
    } else if (kind == "mouse") {
        e.kind = InputScript::Kind::Mouse;
        e.value.x = p.Float("mouse x", 0.0f, 100000.0f);
        e.value.y = p.Float("mouse y", 0.0f, 100000.0f);
        // The button is optional: "mouse 100 200" only places the pointer and leaves mouseButton
        // at -1, while "mouse 100 200 button 0" also holds the primary button.
        if (!p.AtEnd()) {
            const std::string_view word = p.Word("button");
            if (word != "button") p.Fail("unexpected '" + std::string(word) + "'");
            e.mouseButton = p.Int("mouse button", 0, 2);
        }
    } else if (kind == "pad") {
        e.kind = InputScript::Kind::Pad;
        e.pad = p.Int("pad number", 1, 16);
    } else {
        p.Fail("unknown entry '" + std::string(kind) +
               "' (key, button, stick, trigger, touch, mouse or pad)");
    }
    p.End();
    return e;
}

// Two entries hold the same input when they are of one kind and name the same key, button, stick,
// trigger, finger or pad; the mouse is one input.
using InputId = std::tuple<int, int, int>;
// The kind leads the tuple so that equal numbers of different kinds stay apart: the left stick and
// the left trigger of pad 2 differ in nothing else.
InputId InputOf(const InputScript::Entry& e) {
    const int kind = static_cast<int>(e.kind);
    switch (e.kind) {
    case InputScript::Kind::Key:
        return {kind, static_cast<int>(e.key), 0};
    case InputScript::Kind::Button:
        return {kind, e.pad, static_cast<int>(e.button)};
    case InputScript::Kind::Stick:
    case InputScript::Kind::Trigger:
        return {kind, e.pad, static_cast<int>(e.side)};
    case InputScript::Kind::Touch:
        return {kind, e.finger, 0};
    case InputScript::Kind::Mouse:
        return {kind, 0, 0};
    case InputScript::Kind::Pad:
        return {kind, e.pad, 0};
    }
    return {kind, 0, 0};
}

// Names the input for error messages, with the pad only for the kinds that sit on one.
std::string Describe(const InputScript::Entry& e) {
    const std::string pad = " on pad " + std::to_string(e.pad);
    const std::string side = e.side == InputScript::Side::Left ? "left" : "right";
    switch (e.kind) {
    case InputScript::Kind::Key:
        return "key " + std::string(KeyCodeName(e.key));
    case InputScript::Kind::Button:
        return "button " + std::string(GamepadButtonName(e.button)) + pad;
    case InputScript::Kind::Stick:
        return side + " stick" + pad;
    case InputScript::Kind::Trigger:
        return side + " trigger" + pad;
    case InputScript::Kind::Touch:
        return "finger " + std::to_string(e.finger);
    case InputScript::Kind::Mouse:
        return "the mouse";
    case InputScript::Kind::Pad:
        return "pad " + std::to_string(e.pad);
    }
    return {};
}

std::string Frames(int first, int last) {
    return first == last ? "frame " + std::to_string(first)
                         : "frames " + std::to_string(first) + "-" + std::to_string(last);
}

// The first frame of [first, last] that no range of `ranges` (sorted by start) covers, or 0.
int FirstUncovered(int first, int last, const std::vector<std::pair<int, int>>& ranges) {
    // `frame` is the earliest frame not yet known to be covered. For 5 to 30 with ranges 1-10 and
    // 11-20 it goes from 5 to 11 to 21, and 21 is returned; were the second range 11-40, it would
    // reach 41 and the result would be 0.
    int frame = first;
    for (const auto& [from, to] : ranges) {
        // The ranges are sorted by start, so no later one can cover this frame either.
        if (from > frame) break;
        if (to >= frame) frame = to + 1;
        if (frame > last) return 0;
    }
    return frame <= last ? frame : 0;
}

} // namespace

// The base class is initialised before the members, so Where reads `file` before it is moved into
// file_.
InputScriptError::InputScriptError(std::string file, int line, const std::string& message)
    : std::runtime_error(Where(file, line) + ": " + message), file_(std::move(file)), line_(line) {}

// Stops at the first fault by throwing, so a script is returned only when every check has passed.
// Entries stay in file order; empty text gives a script that holds nothing.
InputScript InputScript::Parse(std::string_view text, std::string fileName) {
    InputScript script;
    // The entries of each input by first frame; they never overlap, so a new entry meets at most
    // its neighbours there.
    std::map<InputId, std::map<int, std::size_t>> held;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line needs no newline: `start` then becomes size + 1 and ends the loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // A '#' cuts off the rest of the line wherever it stands, even inside a word.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        // Tokens does not split at '\r', so in a file with Windows line ends the last word would
        // otherwise carry it and a key name would not be recognised.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> tokens = Tokens(line);
        // Skipped lines have already been counted, which keeps the line numbers in errors true to
        // the file.
        if (tokens.empty()) continue;
        const std::string_view frames = tokens.front();
        tokens.erase(tokens.begin());
        LineParser parser(fileName, lineNumber, std::move(tokens));
        Entry entry = ParseEntry(parser, frames);
        entry.line = lineNumber;
        std::map<int, std::size_t>& same = held[InputOf(entry)];
        // `after` is the first entry of this input that starts at or behind the new one. With
        // 10-20 stored, a new 15-18 clashes with its predecessor, as 20 >= 15; a new 5-10 clashes
        // with its successor, as 10 <= 10; 21-25 fits.
        const auto after = same.lower_bound(entry.first);
        // Points into entries_, so it must not be used once the push_back below may have moved
        // them.
        const Entry* clash = nullptr;
        if (after != same.begin() && script.entries_[std::prev(after)->second].last >= entry.first)
            clash = &script.entries_[std::prev(after)->second];
        else if (after != same.end() && after->first <= entry.last)
            clash = &script.entries_[after->second];
        if (clash != nullptr)
            parser.Fail(Describe(entry) + " in " + Frames(entry.first, entry.last) +
                        " is already held by line " + std::to_string(clash->line) + " (" +
                        Frames(clash->first, clash->last) + ")");
        // The size before the push_back is the index the new entry is about to get. Indexes stay
        // valid while the vector grows.
        same.emplace(entry.first, script.entries_.size());
        script.entries_.push_back(entry);
    }

    // Controllers: every pad named is attached for the whole run, unless pad entries say when.
    for (const Entry& e : script.entries_) {
        // Without this test the default pad 1 of a key, touch or mouse entry would attach a
        // controller to a script that names none.
        const bool controller =
            e.kind == Kind::Button || e.kind == Kind::Stick || e.kind == Kind::Trigger || e.kind == Kind::Pad;
        if (!controller) continue;
        if (std::find(script.pads_.begin(), script.pads_.end(), e.pad) == script.pads_.end())
            script.pads_.push_back(e.pad);
        if (e.kind == Kind::Pad && std::find(script.explicitPads_.begin(), script.explicitPads_.end(),
                                             e.pad) == script.explicitPads_.end())
            script.explicitPads_.push_back(e.pad);
    }
    // Controllers are added to a snapshot in this order, so it does not depend on where the file
    // mentions them.
    std::sort(script.pads_.begin(), script.pads_.end());
    for (int pad : script.explicitPads_) {
        std::vector<std::pair<int, int>> attached;
        for (const Entry& e : script.entries_)
            if (e.kind == Kind::Pad && e.pad == pad) attached.emplace_back(e.first, e.last);
        // FirstUncovered needs the ranges by start. They cannot overlap, since pad entries went
        // through the clash check too.
        std::sort(attached.begin(), attached.end());
        for (const Entry& e : script.entries_) {
            if (e.kind == Kind::Pad || e.kind == Kind::Key || e.kind == Kind::Touch ||
                e.kind == Kind::Mouse || e.pad != pad)
                continue;
            // A result of 0 means fully covered. With pad 1 attached in 1-10 and a button held on
            // it in 5-12, frame 11 is reported.
            if (const int frame = FirstUncovered(e.first, e.last, attached))
                throw InputScriptError(fileName, e.line,
                                       Describe(e) + " is held in frame " + std::to_string(frame) +
                                           ", but pad " + std::to_string(pad) + " is not attached then");
        }
    }

    script.byFirst_.resize(script.entries_.size());
    for (std::size_t i = 0; i < script.byFirst_.size(); ++i)
        script.byFirst_[i] = i;
    // Only the indexes are sorted: entries_ must keep its order, because `held` and downSince_
    // refer to positions in it.
    std::stable_sort(script.byFirst_.begin(), script.byFirst_.end(), [&](std::size_t a, std::size_t b) {
        return script.entries_[a].first < script.entries_[b].first;
    });
    // A finger held by consecutive entries went down with the first of them.
    script.downSince_.assign(script.entries_.size(), 0);
    for (const auto& [input, byFrame] : held) {
        const Entry* previous = nullptr;
        int since = 0;
        for (const auto& [first, index] : byFrame) {
            const Entry& e = script.entries_[index];
            // A finger held in 5-9, 10-14 and 20-22 gets 5, 5 and 20: 9 is the frame before 10,
            // but 14 is not the frame before 20. Other inputs get a value as well, which ApplyTo
            // does not read.
            since = previous != nullptr && previous->last == e.first - 1 ? since : e.first;
            script.downSince_[index] = since;
            previous = &e;
        }
    }
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& path) {
    // A regular file only: a folder would play nothing, a pipe would wait for ever.
    const DurableFile::ReadResult read = DurableFile::ReadRegular(path, kMaxScriptBytes);
    if (read.status == DurableFile::Status::Missing)
        throw InputScriptError(path.string(), 0, "cannot open the input script");
    if (read.status != DurableFile::Status::Read)
        throw InputScriptError(path.string(), 0, "cannot read the input script: " + read.why);
    return Parse(read.text, path.string());
}

// Entries are in file order, so the one that ends last can stand anywhere and all are looked at.
int InputScript::lastFrame() const {
    int last = 0;
    for (const Entry& e : entries_)
        last = std::max(last, e.last);
    return last;
}

// Afterwards `held` has exactly the entries that cover `frame`, `next` is the first one in
// byFirst_ that begins later, and `mouse` is the mouse entry begun last. Going forward costs only
// the held and newly begun entries; going back replays from the start.
void InputScript::MoveCursorTo(int frame) const {
    Cursor& c = cursor_;
    if (frame < c.frame) c = Cursor{}; // asked again from an earlier frame: start over
    c.frame = frame;
    // Drops ended entries in place and keeps the order of the rest. `kept` never passes the
    // element being read, so nothing unread is overwritten.
    std::size_t kept = 0;
    for (std::size_t index : c.held)
        if (entries_[index].last >= frame) c.held[kept++] = index;
    c.held.resize(kept);
    for (; c.next < byFirst_.size() && entries_[byFirst_[c.next]].first <= frame; ++c.next) {
        const std::size_t index = byFirst_[c.next];
        const Entry& e = entries_[index];
        // Set even when the entry is already over: if the frame jumps from 5 to 50, a mouse entry
        // for 10-20 never enters `held` but still decides where the pointer rests.
        if (e.kind == Kind::Mouse) c.mouse = index;
        if (e.last >= frame) c.held.push_back(index);
    }
}

// Controllers come first because buttons, sticks and triggers need a GamepadState to write to;
// touches come last because they need sorting.
void InputScript::ApplyTo(int frame, InputSnapshot& state) const {
    MoveCursorTo(frame);
    const std::vector<std::size_t>& held = cursor_.held;
    // The pointer is good only until the next push_back to state.gamepads, so it is looked up
    // afresh for each use.
    auto padState = [&state](int id) -> GamepadState* {
        for (GamepadState& pad : state.gamepads)
            if (pad.id == id) return &pad;
        return nullptr;
    };
    for (int pad : pads_) {
        bool attached = true;
        if (std::find(explicitPads_.begin(), explicitPads_.end(), pad) != explicitPads_.end()) {
            // `held` contains just the entries covering this frame, so finding a pad entry there
            // is enough.
            attached = std::any_of(held.begin(), held.end(), [&](std::size_t index) {
                return entries_[index].kind == Kind::Pad && entries_[index].pad == pad;
            });
        }
        // A controller of this id that is already in the snapshot is written to rather than added
        // twice.
        if (attached && padState(pad) == nullptr) {
            GamepadState added;
            added.id = pad;
            added.name = "Scripted Gamepad " + std::to_string(pad);
            state.gamepads.push_back(std::move(added));
        }
    }

    // The mouse stays where the last entry begun by now left it.
    if (cursor_.mouse != SIZE_MAX) {
        const Entry* mouse = &entries_[cursor_.mouse];
        state.mousePosition = mouse->value;
        // Unlike the position, the button ends with its entry: after "10-20 mouse 100 200 button
        // 0", frame 25 still has the pointer at 100, 200 but no button down.
        if (mouse->Covers(frame) && mouse->mouseButton >= 0)
            state.mouseButtons.set(static_cast<std::size_t>(mouse->mouseButton));
    }

    // Collected first, since `held` goes by the start of entries and not of touches. With finger 0
    // in 1-5 and 6-10 and finger 1 in 3-10, frame 7 holds finger 1 before finger 0, yet finger 0
    // went down first.
    std::vector<std::size_t> touches;
    for (std::size_t index : held) {
        const Entry& e = entries_[index];
        switch (e.kind) {
        case Kind::Key:
            state.SetKey(e.key, true);
            break;
        case Kind::Button:
            // Parse has rejected buttons, sticks and triggers held while their pad is detached, so
            // the pad is found here.
            if (GamepadState* pad = padState(e.pad)) pad->SetButton(e.button, true);
            break;
        case Kind::Stick:
            if (GamepadState* pad = padState(e.pad)) {
                const bool left = e.side == Side::Left;
                pad->SetAxis(left ? GamepadAxis::LeftX : GamepadAxis::RightX, e.value.x);
                pad->SetAxis(left ? GamepadAxis::LeftY : GamepadAxis::RightY, e.value.y);
            }
            break;
        case Kind::Trigger:
            if (GamepadState* pad = padState(e.pad))
                pad->SetAxis(e.side == Side::Left ? GamepadAxis::LeftTrigger : GamepadAxis::RightTrigger,
                             e.amount);
            break;
        case Kind::Touch:
            touches.push_back(index);
            break;
        case Kind::Mouse:
        case Kind::Pad:
            break;
        }
    }
    // Fingers in the order they went down, then in file order.
    std::sort(touches.begin(), touches.end(), [&](std::size_t a, std::size_t b) {
        return std::pair(downSince_[a], a) < std::pair(downSince_[b], b);
    });
    for (std::size_t index : touches) {
        const Entry& e = entries_[index];
        // The clash check rules out one finger twice in a frame of the script, so this passes over
        // fingers the snapshot had before the call.
        if (state.FindTouch(e.finger) != nullptr) continue;
        state.touches.push_back(TouchPoint{e.finger, e.value});
    }
}

} // namespace engine

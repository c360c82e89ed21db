/*
 * Carries a record between memory and its JSON text, through the key-value store or a file. On the
 * store road Load leads to LoadFromPrefs, which reads into a blank record and passes it to Apply;
 * with nothing usable stored it calls Apply with nullptr instead. Unreadable content is first
 * copied to another key, because the next Save replaces what PrefsKey holds. The file road only
 * returns the record it read, and applying it is left to the caller.
 */
#include "game/core/SaveRecord.h"

#include "engine/Debug.h"
#include "engine/DurableFile.h"
#include "engine/content/Application.h"
#include "engine/content/ArgumentException.h"
#include "engine/content/Convert.h"
#include "engine/content/FormatException.h"
#include "engine/content/JsonUtility.h"
#include "engine/content/PlayerPrefs.h"

#include <filesystem>
#include <stdexcept>

namespace gloamwick {

namespace {

// UTF-8 characters, not bytes: what the log line reports of the stored text.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted: a two-byte C3 A9 counts
    // once, for C3.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
    return count;
}

// Keeps an unreadable stored text under a key of its own and answers that key. A text kept there
// already is never overwritten by another one.
std::string KeepAside(const std::string& text) {
    std::string key = SaveRecord::UnreadableKey;
    // Stops at the first key that is free or already holds this same text, so meeting one bad text
    // at every start makes no further copies. With other texts under the plain key and ".2", the
    // new one goes to ".3".
    for (int n = 2; engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetString(key) != text; ++n)
        key = std::string(SaveRecord::UnreadableKey) + "." + std::to_string(n);
    engine::PlayerPrefs::SetString(key, text);
    return key;
}

} // namespace

bool SaveRecord::IsReady() {
    return true;
}

void SaveRecord::Load() {
    // A second read would put the stored values over changes made since the last save.
    if (!IsLoaded) LoadFromPrefs();
}

// The base has no data to take over. An override copies its own fields and has to set IsLoaded
// itself, or the next Load reads the store again.
void SaveRecord::Apply(SaveRecord* /*loaded*/) {
    IsLoaded = true;
}

void SaveRecord::Save() {
    SaveToPrefs();
}

void SaveRecord::Validate() {}

void SaveRecord::AfterApply() {}

void SaveRecord::VisitFields(engine::FieldVisitor& /*visitor*/) {}

std::string SaveRecord::ToJson() {
    return engine::JsonUtility::ToJson(*this);
}

void SaveRecord::LoadFromPrefs() {
    engine::Debug::Log("SaveRecord: loading the saved progress");
    // A stored value of another kind (an int, say) is no progress text, but it may be the player's:
    // it is kept aside as a text before the first save replaces it.
    const bool isText =
        engine::PlayerPrefs::GetString(PrefsKey, "a") == engine::PlayerPrefs::GetString(PrefsKey, "b");
    // Reads with two different defaults agree only if a text is stored, since otherwise each
    // returns its own default. HasKey sets apart the missing key, which is simply a new player.
    if (engine::PlayerPrefs::HasKey(PrefsKey) && !isText) {
        const int asInt = engine::PlayerPrefs::GetInt(PrefsKey, 0);
        // The same test for an int, with defaults 0 and 1: a stored 7 comes back as 7 twice, while
        // a stored float yields 0 and 1 and is then read as a float.
        const std::string stored = asInt == engine::PlayerPrefs::GetInt(PrefsKey, 1)
                                       ? std::to_string(asInt)
                                       : std::to_string(engine::PlayerPrefs::GetFloat(PrefsKey, 0.0f));
        const std::string key = KeepAside(stored);
        engine::Debug::LogError(std::string("SaveRecord: the saved progress under the key ") + PrefsKey +
                                " is a number, not a text; it is kept under the key " + key +
                                " and a new record starts");
        Apply(nullptr);
        return;
    }
    const std::string text = engine::PlayerPrefs::GetString(PrefsKey, "");
    if (text.empty()) {
        engine::Debug::Log("SaveRecord: no saved progress; a new record starts");
        Apply(nullptr);
        return;
    }
    engine::Debug::Log("SaveRecord: saved progress found, characters: " +
                       std::to_string(CharacterCount(text)));
    // Reading into a separate record means that a text failing halfway leaves no partial values in
    // this one.
    std::unique_ptr<SaveRecord> loaded = MakeBlank();
    try {
        engine::JsonUtility::FromJsonOverwrite(text, *loaded);
    } catch (const std::exception& e) {
        // Whatever the reason, a text that cannot be read is kept and the game goes on.
        const std::string key = KeepAside(text);
        engine::Debug::LogError(std::string("SaveRecord: the saved progress under the key ") + PrefsKey +
                                " cannot be read (" + e.what() + "); it is kept under the key " + key +
                                " and a new record starts");
        Apply(nullptr);
        return;
    }
    // Outside the try block, so an exception from Apply reaches the caller and is not taken for an
    // unreadable text.
    Apply(loaded.get());
}

void SaveRecord::SaveToPrefs() {
    engine::Debug::Log("SaveRecord: saving the progress");
    engine::PlayerPrefs::SetString(PrefsKey, ToJson());
}

// FileName has to be set and relative: an empty one yields the folder itself, and an absolute one
// replaces the folder.
std::string SaveRecord::FilePath() const {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / FileName).string();
}

void SaveRecord::SaveToFile() {
    const std::string json = ToJson();
    const std::string content = EncodeFile ? engine::Convert::ToBase64String(json) : json;
    // Write reports failure as a text, empty on success; here it becomes an exception.
    if (const std::string problem = engine::DurableFile(FilePath()).Write(content); !problem.empty())
        throw std::runtime_error("SaveRecord: " + problem);
}

std::unique_ptr<SaveRecord> SaveRecord::LoadFromFile() const {
    const std::filesystem::path path = FilePath();
    const engine::DurableFile::ReadResult read = engine::DurableFile::ReadRegular(path);
    // No file is an ordinary case and is not logged.
    if (read.status == engine::DurableFile::Status::Missing) return nullptr;
    std::unique_ptr<SaveRecord> loaded = MakeBlank();
    try {
        // Thrown inside the try block so that a failed read is logged in the same way as bad
        // Base64 or bad JSON.
        if (read.status != engine::DurableFile::Status::Read) throw std::runtime_error(read.why);
        std::string json = read.text;
        // The file carries no mark of its form, so EncodeFile must be as it was when the file was
        // written.
        if (EncodeFile) {
            const std::vector<std::uint8_t> bytes = engine::Convert::FromBase64String(json);
            json.assign(bytes.begin(), bytes.end());
        }
        engine::JsonUtility::FromJsonOverwrite(json, *loaded);
    } catch (const std::exception& e) {
        engine::Debug::LogError("SaveRecord: " + path.string() + " cannot be read (" + e.what() +
                                "); the file is left as it is");
        return nullptr;
    }
    return loaded;
}

} // namespace gloamwick

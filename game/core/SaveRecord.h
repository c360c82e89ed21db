#pragma once
#include "engine/Serialization.h"

#include <memory>
#include <string>

namespace gloamwick {

// Base of the saved records: the progress record, and the options that travel inside it. One stored
// text under one key of the key-value store holds the whole progress as compact JSON, members in field
// order; the bookkeeping fields below are not part of it. A second road, which the game itself does not
// take, keeps a record in a file of its own.
class SaveRecord {
  public:
    // The key of the key-value store that holds the saved progress (the only record stored there).
    static constexpr const char* PrefsKey = "Progress";
    // Where a stored text that cannot be read is kept, so that nothing saved is ever lost; when that key
    // holds another such text already, ".2", ".3", ... are added.
    static constexpr const char* UnreadableKey = "Progress.unreadable";

    // The record's own file on the file road, in the persistent data folder.
    std::string FileName;
    // The file road stores the JSON as Base64.
    bool EncodeFile = false;
    // The record has received its stored values or its defaults.
    bool IsLoaded = false;

    SaveRecord() = default;
    SaveRecord(const SaveRecord&) = default;
    SaveRecord& operator=(const SaveRecord&) = default;
    virtual ~SaveRecord() = default;

    virtual bool IsReady();
    // Reads the key-value store unless the record is loaded already.
    virtual void Load();
    // Takes over the values of a freshly read record, or keeps its own with nullptr; then it is loaded.
    virtual void Apply(SaveRecord* loaded);
    virtual void Save();
    // Runs on a freshly read record before its values are taken over.
    virtual void Validate();
    // Runs on the record itself once it has taken over the values.
    virtual void AfterApply();

    // The data fields, in the order of the stored JSON.
    virtual void VisitFields(engine::FieldVisitor& visitor);

    // The stored text into this record. Nothing stored applies the defaults; a text that cannot be read
    // is kept aside under UnreadableKey, logged, and the defaults apply too: the game always goes on.
    void LoadFromPrefs();
    void SaveToPrefs();
    // The file road. SaveToFile writes the JSON (or its Base64) over the file, through a flushed
    // temporary file (engine::DurableFile) so that a failed write leaves the old one; it throws
    // std::runtime_error naming the file when it cannot write. LoadFromFile reads a new record of this
    // record's class without changing this one: nullptr when there is no file, and also (with an error line
    // naming the file) when its text cannot be read.
    void SaveToFile();
    std::unique_ptr<SaveRecord> LoadFromFile() const;
    std::string FilePath() const;

    // The JSON of the data fields, as stored.
    std::string ToJson();

  protected:
    // A new record of this record's own class with its constructor values: what a text is read into.
    virtual std::unique_ptr<SaveRecord> MakeBlank() const = 0;
};

} // namespace gloamwick

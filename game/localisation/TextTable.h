#pragma once
#include "game/localisation/TextTableData.h"
#include "game/localisation/TextTableLog.h"

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gloamwick {

// The part that the three text tables share: rows by key and by key name, built once from the
// generated contents of the table's content file. A key's value is the index of its row. The
// content leaves out the ids that the game has no use for, so the index range has gaps; a gap reads
// like an index outside the table.
template <typename Key, typename Row> class TextTable {
  public:
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    // The key's row. A key without a row is the caller's error: std::out_of_range, nothing logged.
    const Row& GetRow(Key key) const {
        if (const Row* row = FindRow(key)) return *row;
        throw std::out_of_range(std::string(tableName_) + " has no row " +
                                std::to_string(static_cast<long long>(key)));
    }

    // The key's row, or none when the table has no row for it.
    const Row* FindRow(Key key) const {
        const auto index = static_cast<long long>(key);
        if (index < 0 || index >= static_cast<long long>(rows_.size()) || !rows_[index]) return nullptr;
        return &*rows_[index];
    }

    std::string_view Name() const { return tableName_; }

    // The row of the key with exactly this name (case matters). A name that is no key writes an error
    // line and answers no row.
    const Row* GetRow(std::string_view name) const {
        const std::optional<Key> key = ParseKey(name);
        if (!key) {
            TextTableLog::Error(std::string(name) + " is not a key of " + std::string(tableName_));
            return nullptr;
        }
        return &*rows_[static_cast<std::size_t>(*key)];
    }

    // The key with exactly this name, if there is one.
    std::optional<Key> ParseKey(std::string_view name) const {
        const auto found = idsByName_.find(name);
        if (found == idsByName_.end()) return std::nullopt;
        return static_cast<Key>(found->second);
    }

    // The key's name; a value that is no key is written as its decimal number.
    std::string KeyName(Key key) const {
        const auto index = static_cast<long long>(key);
        if (index >= 0 && index < static_cast<long long>(rows_.size()) && rows_[index])
            return std::string(keyNames_[index]);
        return std::to_string(index);
    }

  protected:
    TextTable(std::string_view tableName, const TextTableData& data) : tableName_(tableName) {
        for (const TextTableEntry& entry : data.Entries) {
            // The generator has checked all of this; a failure here means generated data that does
            // not fit the row type.
            if (entry.Id < 0 || entry.Texts.size() != static_cast<std::size_t>(Row::kColumnCount))
                throw std::logic_error(std::string(tableName_) + ": malformed row " +
                                       std::string(entry.Name));
            const auto id = static_cast<std::size_t>(entry.Id);
            if (id >= rows_.size()) {
                rows_.resize(id + 1);
                keyNames_.resize(id + 1);
            }
            if (rows_[id] || !idsByName_.emplace(entry.Name, entry.Id).second)
                throw std::logic_error(std::string(tableName_) + ": duplicate row " +
                                       std::string(entry.Name));
            rows_[id].emplace(entry.Texts.template first<Row::kColumnCount>());
            keyNames_[id] = entry.Name;
        }
    }

    ~TextTable() = default;

  private:
    std::string_view tableName_;
    std::vector<std::optional<Row>> rows_;   // by id; empty where the content has no row
    std::vector<std::string_view> keyNames_; // by id
    std::unordered_map<std::string_view, int> idsByName_;
};

} // namespace gloamwick

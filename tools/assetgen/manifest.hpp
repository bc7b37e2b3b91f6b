// Manifest rows: one picture or sound per row, read from every assets/manifest/*.txt.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

enum class RowKind { Picture, Sound };

struct Row {
    RowKind kind = RowKind::Picture;
    std::string file;
    int width = 0;   // pictures only
    int height = 0;  // pictures only
    std::map<std::string, std::string> keys;
    std::vector<std::string> flags;  // bare words after the file, such as say-fact
    std::string where;               // "common.txt:12", for messages

    std::string get(const std::string& key, const std::string& fallback = {}) const;
    bool has(const std::string& key) const { return keys.count(key) != 0; }
    bool hasFlag(const std::string& flag) const;
    int getInt(const std::string& key, int fallback) const;
    // The row's content in one normal form (keys sorted, no location): equal texts make
    // equal files, so this is also what the up-to-date check hashes.
    std::string canonical() const;
};

struct Manifest {
    std::vector<Row> rows;
    std::vector<std::string> errors;    // "file:line: message"
    std::vector<std::string> warnings;  // same form
};

// Parses one manifest file's text; `fileName` is used in messages only. Rows and
// messages are appended to `into`, and rows naming a file already present are merged
// by the duplicate rule (same text: once; different text: first wins, with a warning).
void parseManifest(const std::string& text, const std::string& fileName, Manifest& into);

// Reads every *.txt in `folder`, in name order.
Manifest loadManifests(const std::string& folder);

// Splits a row into words: bare words, key=value and key="quoted value" (with \" \\ \n).
// Returns false with `error` set on an unclosed quote.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error);

// Evaluates an integer expression of + - * / % and parentheses over `vars`.
bool evalExpression(const std::string& expr, const std::map<std::string, std::string>& vars, long& value,
                    std::string& error);

}  // namespace assetgen

/*
 * Turns manifest text into a list of rows. loadManifests feeds the files in sorted order to
 * parseManifest, which goes line by line: a plain line goes straight to parseRow, while a family
 * line is first expanded into one row of text per combination of its variables. addRow keeps one
 * row per file name, so the order of files and lines matters. Problems are gathered in the
 * Manifest instead of stopping at the first, so one run can report bad lines from several files.
 */
#include "tools/assetgen/manifest.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/assetgen/catalog.hpp"
#include "tools/assetgen/narration.hpp"

namespace assetgen {

// A key present with an empty value returns that empty value; the fallback is for a missing key.
std::string Row::get(const std::string& key, const std::string& fallback) const {
    auto it = keys.find(key);
    return it == keys.end() ? fallback : it->second;
}

bool Row::hasFlag(const std::string& flag) const { return std::find(flags.begin(), flags.end(), flag) != flags.end(); }

// std::stoi reads leading digits and ignores the rest, so "12px" gives 12. Text with no number in
// front, or one too large for an int, gives the fallback.
int Row::getInt(const std::string& key, int fallback) const {
    auto it = keys.find(key);
    if (it == keys.end()) return fallback;
    try {
        return std::stoi(it->second);
    } catch (...) {
        return fallback;
    }
}

// Values are escaped the way splitWords reads them, so a quote, backslash or line break survives a
// round trip. addRow compares rows by this text; the row's where is left out, so the same row on
// two lines counts as equal.
std::string Row::canonical() const {
    std::ostringstream out;
    out << (kind == RowKind::Picture ? "picture " : "sound ") << file;
    if (kind == RowKind::Picture) out << ' ' << width << ' ' << height;
    for (const auto& flag : flags) out << ' ' << flag;
    for (const auto& [key, value] : keys) {
        out << ' ' << key << "=\"";
        for (char c : value) {
            if (c == '\n') {
                out << "\\n";
                continue;
            }
            if (c == '"' || c == '\\') out << '\\';
            out << c;
        }
        out << '"';
    }
    return out.str();
}

// Quotes may open inside a word, so text="a b" is the single word text=a b. Returns false only for
// a quote still open at the end of the line, and leaves error untouched otherwise.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size()) {
                char next = line[++i];
                word += next == 'n' ? '\n' : next;
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        // Carriage returns count as space because loadManifests opens files in binary mode, where
        // they can remain at line ends.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        // A comment starts only at the beginning of a word, so colours like #ff8800 work.
        if (c == '#' && !inWord) break;
        // Set before the quote is looked at, so that "" still yields an empty word.
        inWord = true;
        if (c == '"') {
            quoted = true;
        } else {
            word += c;
        }
    }
    if (quoted) {
        error = "unclosed quote";
        return false;
    }
    if (inWord) words.push_back(word);
    return true;
}

namespace {

// Recursive descent over long integers: sum calls product, product calls atom, and atom calls sum
// again for brackets, which gives * / % priority over + and -. Each returns false on failure with
// the reason in error. The text and variables are held by reference and must outlive the parser.
struct ExprParser {
    const std::string& s;
    const std::map<std::string, std::string>& vars;
    std::size_t pos = 0;
    std::string error;

    void skip() {
        while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
    }
    bool atom(long& v) {
        skip();
        if (pos >= s.size()) return fail("expression ends early");
        char c = s[pos];
        if (c == '(') {
            ++pos;
            if (!sum(v)) return false;
            skip();
            if (pos >= s.size() || s[pos] != ')') return fail("missing )");
            ++pos;
            return true;
        }
        if (c == '-') {
            ++pos;
            // Recurses into atom, not product, so the minus belongs to the next operand alone: -7
            // / 2 is (-7) / 2 = -3.
            if (!atom(v)) return false;
            v = -v;
            return true;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            v = 0;
            while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) v = v * 10 + (s[pos++] - '0');
            return true;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t start = pos;
            while (pos < s.size() && (std::isalnum(static_cast<unsigned char>(s[pos])) || s[pos] == '_')) ++pos;
            std::string name = s.substr(start, pos - start);
            auto it = vars.find(name);
            if (it == vars.end()) return fail("unknown variable " + name);
            try {
                std::size_t used = 0;
                v = std::stol(it->second, &used);
                // Thrown to reach the catch below, so a value such as 3a, which std::stol reads as
                // 3, is refused too.
                if (used != it->second.size()) throw std::invalid_argument(name);
            } catch (...) {
                return fail("variable " + name + " is not a number: " + it->second);
            }
            return true;
        }
        return fail(std::string("unexpected '") + c + "'");
    }
    bool product(long& v) {
        if (!atom(v)) return false;
        for (;;) {
            skip();
            if (pos >= s.size() || (s[pos] != '*' && s[pos] != '/' && s[pos] != '%')) return true;
            char op = s[pos++];
            long rhs = 0;
            if (!atom(rhs)) return false;
            if (op != '*' && rhs == 0) return fail("division by zero");
            // Works left to right with integer division: 7 / 2 * 2 is 3 * 2 = 6.
            v = op == '*' ? v * rhs : op == '/' ? v / rhs : v % rhs;
        }
    }
    bool sum(long& v) {
        if (!product(v)) return false;
        for (;;) {
            skip();
            if (pos >= s.size() || (s[pos] != '+' && s[pos] != '-')) return true;
            char op = s[pos++];
            long rhs = 0;
            if (!product(rhs)) return false;
            v = op == '+' ? v + rhs : v - rhs;
        }
    }
    bool fail(const std::string& message) {
        if (error.empty()) error = message;
        return false;
    }
};

bool isName(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool isInteger(const std::string& s) {
    if (s.empty()) return false;
    std::size_t start = s[0] == '-' ? 1 : 0;
    return start < s.size() && std::all_of(s.begin() + static_cast<long>(start), s.end(),
                                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// "1..9" or "a,b,c".
bool parseValues(const std::string& valuesText, std::vector<std::string>& values, std::string& error) {
    auto dots = valuesText.find("..");
    if (dots != std::string::npos) {
        std::string lo = valuesText.substr(0, dots), hi = valuesText.substr(dots + 2);
        if (!isInteger(lo) || !isInteger(hi)) {
            error = "bad range " + valuesText;
            return false;
        }
        long a = std::stol(lo), b = std::stol(hi);
        if (b < a || b - a > 10000) {
            error = "bad range " + valuesText;
            return false;
        }
        // Both ends are included, and the numbers are written afresh without leading zeros: 01..03
        // gives 1, 2, 3.
        for (long v = a; v <= b; ++v) values.push_back(std::to_string(v));
        return true;
    }
    std::stringstream in(valuesText);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (item.empty()) {
            error = "empty item in list " + valuesText;
            return false;
        }
        values.push_back(item);
    }
    if (values.empty()) {
        error = "no values";
        return false;
    }
    return true;
}

// Replaces every {…} in `text` by a variable's value or an expression's result.
bool substitute(const std::string& text, const std::map<std::string, std::string>& vars, std::string& out,
                std::string& error) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            out += text[i];
            continue;
        }
        auto close = text.find('}', i);
        if (close == std::string::npos) {
            error = "unclosed {";
            return false;
        }
        std::string inner = text.substr(i + 1, close - i - 1);
        // The whole text between the braces is tried as a variable name first, which lets {name}
        // insert words; anything else must work out to a number. With n = 3, a{n}_{n*2} becomes
        // a3_6.
        auto it = vars.find(inner);
        if (it != vars.end()) {
            out += it->second;
        } else {
            long value = 0;
            if (!evalExpression(inner, vars, value, error)) {
                error = "in {" + inner + "}: " + error;
                return false;
            }
            out += std::to_string(value);
        }
        i = close;
    }
    return true;
}

bool parseInt(const std::string& s, int& v) {
    // Six characters at most keeps the number well inside an int, so std::stoi cannot overflow.
    if (!isInteger(s) || s.size() > 6) return false;
    v = std::stoi(s);
    return true;
}

// Parses one expanded row; returns an empty string or the error.
std::string parseRow(const std::string& line, Row& row) {
    std::vector<std::string> words;
    std::string error;
    if (!splitWords(line, words, error)) return error;
    if (words.empty()) return "empty row";
    const std::string& kind = words[0];
    // Index of the first word after the fixed ones: FILE sits at 1, and a picture's WIDTH and
    // HEIGHT push this to 4.
    std::size_t next = 2;
    if (kind == "picture") {
        row.kind = RowKind::Picture;
        if (words.size() < 4) return "a picture row needs FILE WIDTH HEIGHT";
        if (!parseInt(words[2], row.width) || !parseInt(words[3], row.height) || row.width <= 0 || row.height <= 0 ||
            row.width > 8192 || row.height > 8192)
            return "bad size " + words[2] + " " + words[3];
        next = 4;
    } else if (kind == "sound") {
        row.kind = RowKind::Sound;
        if (words.size() < 2) return "a sound row needs FILE";
    } else {
        return "unknown row kind '" + kind + "' (picture, sound or family)";
    }
    row.file = words[1];
    for (std::size_t i = next; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Only the first = separates key from value, so a value may contain more of them.
        auto eq = w.find('=');
        if (eq == std::string::npos) {
            row.flags.push_back(w);
            continue;
        }
        std::string key = w.substr(0, eq);
        if (!isName(key)) return "bad key '" + key + "'";
        if (row.keys.count(key)) return "key " + key + " given twice";
        row.keys[key] = w.substr(eq + 1);
    }
    return checkRow(row);
}

// The first row for a file name wins. A later one with the same canonical text is dropped
// silently, and one that differs adds a warning naming both places. index maps each file name to
// its position in into.rows and must stay in step with it.
void addRow(Row row, Manifest& into, std::map<std::string, std::size_t>& index) {
    auto found = index.find(row.file);
    if (found == index.end()) {
        index[row.file] = into.rows.size();
        into.rows.push_back(std::move(row));
        return;
    }
    const Row& first = into.rows[found->second];
    if (first.canonical() != row.canonical())
        into.warnings.push_back(row.where + ": " + row.file + " is already made by the row at " + first.where +
                                "; this row is ignored");
}

}  // namespace

bool evalExpression(const std::string& expr, const std::map<std::string, std::string>& vars, long& value,
                    std::string& error) {
    // The whole text has to be used up: "3 4" stops after the 3 and fails. value may hold a
    // partial result after a failure, so it counts only when this returns true.
    ExprParser p{expr, vars};
    if (!p.sum(value)) {
        error = p.error;
        return false;
    }
    p.skip();
    if (p.pos != expr.size()) {
        error = "unexpected text after the expression";
        return false;
    }
    return true;
}

void parseManifest(const std::string& text, const std::string& fileName, Manifest& into) {
    std::map<std::string, std::size_t> index;
    // Refilled from the rows already loaded, so a file name repeated across manifests is caught
    // too.
    for (std::size_t i = 0; i < into.rows.size(); ++i) index[into.rows[i].file] = i;

    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = fileName + ":" + std::to_string(lineNo);
        std::vector<std::string> words;
        std::string error;
        if (!splitWords(line, words, error)) {
            into.errors.push_back(where + ": " + error);
            continue;
        }
        if (words.empty()) continue;
        if (words[0] != "family") {
            Row row;
            row.where = where;
            error = parseRow(line, row);
            if (!error.empty()) {
                into.errors.push_back(where + ": " + error);
                continue;
            }
            addRow(std::move(row), into, index);
            continue;
        }

        // The first colon ends the variables, even inside quotes, so a variable's value cannot
        // contain one; the row after it can.
        auto colon = line.find(':');
        if (colon == std::string::npos) {
            into.errors.push_back(where + ": a family needs ' : ' before its row");
            continue;
        }
        std::vector<std::string> varWords;
        // The result is not checked because an open quote fills error, which skips the loop and is
        // reported after it.
        splitWords(line.substr(0, colon), varWords, error);
        std::vector<std::pair<std::string, std::vector<std::string>>> vars;
        for (std::size_t s = 1; s < varWords.size() && error.empty(); ++s) {
            auto eq = varWords[s].find('=');
            std::string name = eq == std::string::npos ? "" : varWords[s].substr(0, eq);
            std::vector<std::string> values;
            if (!isName(name)) {
                error = "bad family variable '" + varWords[s] + "' (want NAME=1..9 or NAME=a,b)";
            } else if (parseValues(varWords[s].substr(eq + 1), values, error)) {
                vars.emplace_back(name, std::move(values));
            }
        }
        if (error.empty() && vars.empty()) error = "a family needs at least one variable";
        if (!error.empty()) {
            into.errors.push_back(where + ": " + error);
            continue;
        }
        const std::string body = line.substr(colon + 1);
        // Walk every combination, the last variable fastest.
        std::vector<std::size_t> at(vars.size(), 0);
        for (bool more = true; more;) {
            std::map<std::string, std::string> values;
            // With a=1..2 and b=x,y the combinations come as 1x, 1y, 2x, 2y. parseValues never
            // succeeds with an empty list, so position 0 exists for each variable.
            for (std::size_t v = 0; v < vars.size(); ++v) values[vars[v].first] = vars[v].second[at[v]];
            std::string expanded;
            Row row;
            row.where = where;
            // Variables go in before the text is split, so an inserted value with a space needs
            // quotes in the body. The first bad combination ends the family with one error; rows
            // added before it stay.
            if (!substitute(body, values, expanded, error) || !(error = parseRow(expanded, row)).empty()) {
                into.errors.push_back(where + ": " + error);
                break;
            }
            addRow(std::move(row), into, index);
            more = false;
            for (std::size_t v = vars.size(); v-- > 0;) {
                // A position that runs out goes back to 0 and carries to the variable on its left.
                // When the leftmost runs out, more stays false and the walk ends.
                if (++at[v] < vars[v].second.size()) {
                    more = true;
                    break;
                }
                at[v] = 0;
            }
        }
    }
}

Manifest loadManifests(const std::string& folder) {
    Manifest manifest;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    if (ec) {
        manifest.errors.push_back(folder + ": cannot read the manifest folder: " + ec.message());
        return manifest;
    }
    // The directory lists files in no set order and addRow favours the first row seen, so sorting
    // keeps the result the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Tests the input, not text: copying an empty file marks only text as failed, so an empty
        // manifest passes with no rows.
        if (!in) {
            manifest.errors.push_back(path.filename().string() + ": cannot read");
            continue;
        }
        parseManifest(text.str(), path.filename().string(), manifest);
    }
    // Runs after the last file, so rows from all of them are in place. It also runs when some
    // lines had errors.
    resolveNarrations(manifest);
    return manifest;
}

}  // namespace assetgen

/*
 * Decides whether a manifest row is well formed and, if not, words the first problem found. A row
 * enters through checkRow, which tests the file name and then goes to the picture or the sound
 * rules. Both look up each key in a table of KeyRule entries and let checkValue judge the value by
 * type; the rules that tie several keys together come last, when the numbers are known to parse.
 * An empty string means success all the way through.
 */
#include "tools/assetgen/catalog.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "tools/assetgen/colour.hpp"

namespace assetgen {

namespace {

enum class KeyType { Text, Int, Colour, Bool, Choice };

// What one key accepts. `choices` stays empty for the other types, which checkValue judges without
// it.
struct KeyRule {
    KeyType type;
    std::vector<std::string> choices;  // for Choice
};

// Keys open to all picture styles. They are looked up before a style's own keys, so a style cannot
// give one of these names a different type.
const std::map<std::string, KeyRule>& commonPictureKeys() {
    static const std::map<std::string, KeyRule> keys = {
        {"style", {KeyType::Text, {}}},   {"color", {KeyType::Colour, {}}}, {"ink", {KeyType::Colour, {}}},
        {"text", {KeyType::Text, {}}},    {"sub", {KeyType::Text, {}}},     {"size", {KeyType::Int, {}}},
        {"pressed", {KeyType::Bool, {}}},
    };
    return keys;
}

// The styles by name, each with the keys it takes beyond the common ones; an empty map, as for
// card, means none. A new style has to be entered here to be accepted, and keys it cannot do
// without are demanded separately in checkPicture.
const std::map<std::string, std::map<std::string, KeyRule>>& styleKeys() {
    // clang-format off
    static const std::map<std::string, std::map<std::string, KeyRule>> styles = {
        {"card", {}},
        {"fact", {{"a", {KeyType::Int, {}}}, {"b", {KeyType::Int, {}}}}},
        {"expression", {{"a", {KeyType::Int, {}}}, {"b", {KeyType::Int, {}}}}},
        {"product", {{"n", {KeyType::Int, {}}}}},
        {"button", {{"locked", {KeyType::Bool, {}}}, {"plate", {KeyType::Bool, {}}}}},
        {"label", {{"align", {KeyType::Choice, {"left", "center", "right"}}}}},
        {"badge", {{"star", {KeyType::Bool, {}}}}},
        {"bubble",
         {{"tail", {KeyType::Choice, {"left", "right", "bottom"}}},
          {"textat", {KeyType::Choice, {"middle", "top", "bottom"}}},
          {"top", {KeyType::Int, {}}}}},
        {"panel",
         {{"border", {KeyType::Colour, {}}},
          {"cutout", {KeyType::Text, {}}},
          {"cutrim", {KeyType::Colour, {}}},
          {"right", {KeyType::Int, {}}}}},
        {"backdrop",
         {{"sky", {KeyType::Colour, {}}}, {"ground", {KeyType::Colour, {}}}, {"cutout", {KeyType::Text, {}}},
          {"cutrim", {KeyType::Colour, {}}}, {"floor", {KeyType::Choice, {"meadow", "court"}}},
          {"sun", {KeyType::Bool, {}}}}},
        {"chicks", {{"n", {KeyType::Int, {}}}}},
        {"paper", {{"border", {KeyType::Colour, {}}}}},
        {"rule", {{"left", {KeyType::Int, {}}}, {"right", {KeyType::Int, {}}}}},
        {"wood", {}},
        {"hoop", {}},
        {"net", {{"part", {KeyType::Choice, {"link", "back"}}}, {"span", {KeyType::Int, {}}}}},
        {"tile", {}},
        {"cardback", {}},
        {"equation",
         {{"a", {KeyType::Int, {}}}, {"b", {KeyType::Int, {}}}, {"markx", {KeyType::Int, {}}},
          {"marky", {KeyType::Int, {}}}, {"markw", {KeyType::Int, {}}}, {"markh", {KeyType::Int, {}}},
          {"textx", {KeyType::Int, {}}}}},
        {"ball", {{"kind", {KeyType::Choice, {"plain", "basket", "dots"}}}}},
        {"shape",
         {{"shape", {KeyType::Choice,
                     {"circle", "rect", "star", "heart", "triangle", "arrow", "check", "cross", "burst", "box",
                      "ring"}}},
          {"line", {KeyType::Int, {}}},
          {"area", {KeyType::Text, {}}}}},
        {"sign", {{"cutout", {KeyType::Text, {}}}, {"cutrim", {KeyType::Colour, {}}}}},
        {"giraffe",
         {{"pose", {KeyType::Choice,
                    {"stand", "walk1", "walk2", "run1", "run2", "run3", "cheer", "sad", "happy1", "happy2",
                     "happy3", "happy4", "happy5", "head"}}},
          {"flip", {KeyType::Bool, {}}}}},
    };
    // clang-format on
    return styles;
}

// Accepts an optional minus and digits, at most nine characters in all. The limit keeps the value
// inside a 32-bit int: 999999999 passes, ten digits do not. A plus sign, a space or an empty text
// fails.
bool isInt(const std::string& s) {
    if (s.empty() || s.size() > 9) return false;
    std::size_t start = s[0] == '-' ? 1 : 0;
    // A lone minus leaves start equal to the size and is refused here. The cast matters because
    // isdigit is undefined for negative char values.
    return start < s.size() && std::all_of(s.begin() + static_cast<long>(start), s.end(),
                                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Returns an empty string when the value suits the rule. Text takes whatever is written, so keys
// such as cutout or area are not looked into here.
std::string checkValue(const std::string& key, const std::string& value, const KeyRule& rule) {
    Colour colour;
    switch (rule.type) {
    case KeyType::Text:
        return {};
    case KeyType::Int:
        return isInt(value) ? std::string{} : key + " must be a whole number, not '" + value + "'";
    case KeyType::Colour:
        // Only the verdict is used; the parsed colour is thrown away.
        return parseColour(value, colour) ? std::string{} : "bad colour " + key + "=" + value;
    case KeyType::Bool:
        return value == "0" || value == "1" ? std::string{} : key + " must be 0 or 1";
    case KeyType::Choice:
        if (std::find(rule.choices.begin(), rule.choices.end(), value) != rule.choices.end()) return {};
        {
            std::string all;
            // Joins the choices for the message, as in left|center|right.
            for (const auto& c : rule.choices) all += (all.empty() ? "" : "|") + c;
            return "bad " + key + "=" + value + " (one of " + all + ")";
        }
    }
    return {};
}

// The comparison is strict, so a file called just .png does not pass as a name with that ending.
// Case counts too: A.PNG is refused.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Letters, digits, underscore, dash and dot may appear; a slash may not, so the name cannot lead
// into another folder. A leading dot is refused, which also rules out the parent folder, and so is
// a leading dash, which command line tools read as an option.
bool safeFileName(const std::string& file) {
    if (file.empty() || file[0] == '.' || file[0] == '-') return false;
    return std::all_of(file.begin(), file.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// Works from the outside in: ending, stray words, style, single keys, then rules across keys. The
// order matters, since the later steps use the style found and the values already checked.
std::string checkPicture(const Row& row) {
    if (!endsWith(row.file, ".png")) return "a picture's file must end in .png: " + row.file;
    if (!row.flags.empty()) return "unexpected word '" + row.flags.front() + "' (keys are key=value)";
    if (!row.has("style")) return "a picture needs style=...";
    auto style = styleKeys().find(row.get("style"));
    if (style == styleKeys().end()) {
        // The map is sorted, so the message lists the styles alphabetically.
        std::string all;
        for (const auto& [name, keys] : styleKeys()) all += (all.empty() ? "" : " ") + name;
        return "unknown style '" + row.get("style") + "' (styles: " + all + ")";
    }
    for (const auto& [key, value] : row.keys) {
        // Both tables have the same map type, which lets one iterator serve for the common keys
        // and then for the style's own.
        auto rule = commonPictureKeys().find(key);
        if (rule == commonPictureKeys().end()) {
            rule = style->second.find(key);
            if (rule == style->second.end()) return "style " + style->first + " has no key '" + key + "'";
        }
        std::string error = checkValue(key, value, rule->second);
        if (!error.empty()) return error;
    }
    const std::string& name = style->first;
    if ((name == "fact" || name == "expression") && (!row.has("a") || !row.has("b")))
        return "style " + name + " needs a= and b=";
    // A product may give its text outright instead of the number.
    if (name == "product" && !row.has("n") && !row.has("text")) return "style product needs n=";
    if (name == "shape" && !row.has("shape")) return "style shape needs shape=";
    if (name == "equation") {
        for (const char* key : {"a", "b", "markx", "marky", "markw", "markh"})
            if (!row.has(key)) return std::string("style equation needs ") + key + "=";
        // The six keys are present and passed isInt by now, so the fallback 0 is not used.
        const int x = row.getInt("markx", 0), y = row.getInt("marky", 0);
        const int w = row.getInt("markw", 0), h = row.getInt("markh", 0);
        // The rectangle may touch the picture's edge but not cross it: in a width of 200,
        // markx=150 with markw=50 passes and markw=60 does not. The sums cannot overflow, as
        // nine-digit numbers add up to less than two thousand million.
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > row.width || y + h > row.height)
            return "the question mark's rectangle must lie inside the picture";
    }
    return {};
}

// A row makes its sound in one of four ways: say-fact, say, tell or effect. The row is judged on
// its own, so whether the picture named by tell exists is not checked here.
std::string checkSound(const Row& row) {
    if (!endsWith(row.file, ".mp3")) return "a sound's file must end in .mp3: " + row.file;
    static const std::map<std::string, KeyRule> keys = {
        {"say", {KeyType::Text, {}}}, {"effect", {KeyType::Text, {}}}, {"a", {KeyType::Int, {}}},
        {"b", {KeyType::Int, {}}},    {"speed", {KeyType::Int, {}}},   {"pitch", {KeyType::Int, {}}},
        {"gap", {KeyType::Int, {}}},  {"tell", {KeyType::Text, {}}},
    };
    for (const auto& flag : row.flags)
        if (flag != "say-fact") return "unknown sound word '" + flag + "' (say-fact, say=\"...\" or effect=NAME)";
    for (const auto& [key, value] : row.keys) {
        auto rule = keys.find(key);
        if (rule == keys.end()) return "a sound has no key '" + key + "'";
        std::string error = checkValue(key, value, rule->second);
        if (!error.empty()) return error;
    }
    // Counts the kinds named, so that none and two are refused alike: say-fact together with say
    // gives 2.
    int kinds = (row.hasFlag("say-fact") ? 1 : 0) + (row.has("say") ? 1 : 0) + (row.has("effect") ? 1 : 0) +
                (row.has("tell") ? 1 : 0);
    if (kinds != 1) return "a sound needs exactly one of say-fact, say=\"...\", tell=PICTURE or effect=NAME";
    if (row.hasFlag("say-fact")) {
        // The fallback of -1 lies outside the range, so a missing number is caught by the same
        // test as a bad one.
        int a = row.getInt("a", -1), b = row.getInt("b", -1);
        if (a < 0 || b < 0 || a > 99 || b > 99) return "say-fact needs a= and b= from 0 to 99";
    }
    // Spaces, tabs and line breaks alone count as empty.
    if (row.has("say") && row.get("say").find_first_not_of(" \t\n") == std::string::npos) return "say= is empty";
    if (row.has("effect")) {
        const auto& names = effectNames();
        if (std::find(names.begin(), names.end(), row.get("effect")) == names.end()) {
            std::string all;
            for (const auto& n : names) all += (all.empty() ? "" : " ") + n;
            return "unknown effect '" + row.get("effect") + "' (effects: " + all + ")";
        }
        // An effect does not use the voice settings, so one given here is reported instead of
        // being silently ignored.
        if (row.has("speed") || row.has("pitch") || row.has("gap") || row.has("a") || row.has("b"))
            return "an effect takes no voice keys";
    }
    // The fallbacks lie inside the ranges tested below, so a row that leaves these keys out
    // passes.
    int pitch = row.getInt("pitch", 50), speed = row.getInt("speed", 150);
    if (pitch < 0 || pitch > 99) return "pitch must be 0..99";
    if (speed < 80 || speed > 450) return "speed must be 80..450";
    if (row.getInt("gap", 0) < 0 || row.getInt("gap", 0) > 100) return "gap must be 0..100";
    return {};
}

}  // namespace

// The one list of effect names: checkSound both tests against it and prints it in its message.
const std::vector<std::string>& effectNames() {
    static const std::vector<std::string> names = {"flip",    "pageflip", "putdown", "tap",  "chime",
                                                   "fanfare", "boom",     "cheer",   "error"};
    return names;
}

// The file name comes first because it applies to both kinds. A row that is not a picture is
// treated as a sound.
std::string checkRow(const Row& row) {
    if (!safeFileName(row.file)) return "bad file name '" + row.file + "' (letters, digits, _ - . and no folders)";
    return row.kind == RowKind::Picture ? checkPicture(row) : checkSound(row);
}

}  // namespace assetgen

/*
 * Turns the words shown on pictures into pinyin for sound rows to speak. resolveNarrations indexes
 * the picture rows by file, joins the title and body of the picture a sound row names, and hands
 * the text to readAloud. That looks up characters and pauses in two fixed tables, leaves numbers
 * to pinyinNumber, and settles the readings that depend on the next word. A failure becomes an
 * error in the manifest and leaves its row unchanged, while the remaining rows are still
 * processed.
 */
#include "tools/assetgen/narration.hpp"

#include <cctype>
#include <map>
#include <vector>

#include "tools/assetgen/sounds.hpp"

namespace assetgen {

namespace {

// The readings of the characters the word problems use, in the sense they have there.
const std::map<std::string, std::string>& readings() {
    // Each reading ends in its tone digit, which toneOf relies on.
    static const std::map<std::string, std::string> table = {
        {"一", "yi1"},   {"二", "er4"},  {"三", "san1"},   {"個", "ge4"},    {"隻", "zhi1"},    {"顆", "ke1"},
        {"元", "yuan2"}, {"本", "ben3"}, {"盒", "he2"},    {"箱", "xiang1"}, {"雙", "shuang1"}, {"籠", "long2"},
        {"玩", "wan2"},  {"具", "ju4"},  {"熊", "xiong2"}, {"買", "mai3"},   {"總", "zong3"},   {"共", "gong4"},
        {"要", "yao4"},  {"多", "duo1"}, {"少", "shao3"},  {"時", "shi2"},   {"鐘", "zhong1"},  {"小", "xiao3"},
        {"有", "you3"},  {"分", "fen1"}, {"天", "tian1"},  {"糖", "tang2"},  {"果", "guo3"},    {"故", "gu4"},
        {"事", "shi4"},  {"書", "shu1"}, {"雞", "ji1"},    {"蛋", "dan4"},   {"蘋", "ping2"},   {"包", "bao1"},
        {"球", "qiu2"},  {"鞋", "xie2"}, {"裡", "li3"},    {"每", "mei3"},   {"是", "shi4"},    {"幾", "ji3"},
    };
    return table;
}

// Punctuation the voice pauses at.
const std::map<std::string, std::string>& pauses() {
    static const std::map<std::string, std::string> table = {
        {"。", "."}, {"，", ","}, {"？", "?"}, {"！", "!"}, {"、", ","}, {"：", ","}, {"；", ","},
    };
    return table;
}

// One UTF-8 character starting at `i`.
std::string characterAt(const std::string& text, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 買 starts with 0xE8, so it takes 3 bytes. substr stops at the
    // end of the text if the last character is cut short.
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return text.substr(i, n);
}

// A number has both flags false, so the rules that look for a following hanzi skip it.
struct Word {
    std::string pinyin;
    bool hanzi = false;  // a character read from the table, as opposed to a number or a pause
    std::string character;
    bool pause = false;
};

int toneOf(const std::string& syllable) {
    return syllable.empty() || !std::isdigit(static_cast<unsigned char>(syllable.back())) ? 0 : syllable.back() - '0';
}

}  // namespace

bool readAloud(const std::string& text, std::string& pinyin, std::string& error) {
    // Words are collected first and joined afterwards, because a reading can depend on the word
    // that follows.
    std::vector<Word> words;
    for (std::size_t i = 0; i < text.size();) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            std::size_t end = i;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            // The limit also keeps std::stol below well within range.
            if (end - i > 4) {
                error = "a number longer than four digits: " + text.substr(i, end - i);
                return false;
            }
            words.push_back({pinyinNumber(std::stol(text.substr(i, end - i))), false, text.substr(i, end - i)});
            i = end;
            continue;
        }
        const std::string ch = characterAt(text, i);
        i += ch.size();
        // Skipped characters leave no word behind, so "一" at a line's end still takes its tone
        // from the next line's first character.
        if (ch == "\n" || ch == " ") continue;
        if (auto p = pauses().find(ch); p != pauses().end()) {
            words.push_back({p->second, false, ch, true});
            continue;
        }
        auto r = readings().find(ch);
        if (r == readings().end()) {
            error = "no reading for '" + ch + "'";
            return false;
        }
        words.push_back({r->second, true, ch});
    }

    // Cleared only once every character has a reading; on failure the caller's string is
    // untouched.
    pinyin.clear();
    for (std::size_t k = 0; k < words.size(); ++k) {
        std::string syllable = words[k].pinyin;
        // The next word's table reading decides the tone: "一個" gives "yi2 ge4", "一天" gives "yi4
        // tian1".
        const Word* next = k + 1 < words.size() ? &words[k + 1] : nullptr;
        // A lone 2 counting things is "liang3": "買2個".
        if (words[k].character == "2" && next && next->hanzi) syllable = "liang3";
        // "一" before a fourth tone rises, before the others falls; alone it keeps its tone.
        if (words[k].character == "一" && next && next->hanzi) syllable = toneOf(next->pinyin) == 4 ? "yi2" : "yi4";
        if (words[k].pause) {
            pinyin += syllable;  // a pause sticks to the word before it
            continue;
        }
        if (!pinyin.empty()) pinyin += ' ';
        pinyin += syllable;
    }
    return true;
}

void resolveNarrations(Manifest& manifest) {
    // These pointers stay valid because no row is added or removed in this function.
    std::map<std::string, const Row*> pictures;
    for (const Row& row : manifest.rows)
        if (row.kind == RowKind::Picture) pictures[row.file] = &row;
    std::vector<std::pair<Row*, std::string>> spoken;
    for (Row& row : manifest.rows) {
        if (row.kind != RowKind::Sound || !row.has("tell")) continue;
        auto picture = pictures.find(row.get("tell"));
        if (picture == pictures.end()) {
            manifest.errors.push_back(row.where + ": tell=" + row.get("tell") + " names no picture row");
            continue;
        }
        // The title is read first, as a sentence of its own.
        const std::string title = picture->second->get("text"), body = picture->second->get("sub");
        // The full stop goes in only between two non-empty parts, and becomes a "." pause in the
        // pinyin.
        const std::string words = title.empty() ? body : body.empty() ? title : title + "。" + body;
        std::string pinyin, error;
        if (!readAloud(words, pinyin, error)) {
            manifest.errors.push_back(row.where + ": " + row.get("tell") + ": " + error);
            continue;
        }
        spoken.emplace_back(&row, pinyin);
    }
    for (auto& [row, pinyin] : spoken) {
        row->keys.erase("tell");
        // Overwrites any `say` the row already had.
        row->keys["say"] = pinyin;
    }
}

}  // namespace assetgen

// Progress records: the 57 numbers, their files and the two file functions.
#include <cctype>
#include <cstdlib>

#include "frame/course.hpp"
#include "frame/frame.hpp"

namespace frame {

bool isRecordNumber(int k) {
    return (k >= 1 && k <= 10) || (k >= 21 && k <= 40) || (k >= 41 && k <= 49) || (k >= 51 && k <= 59) ||
           (k >= 71 && k <= 79);
}

const std::vector<int>& recordNumbers() {
    static const std::vector<int> numbers = [] {
        std::vector<int> n;
        for (int k = 1; k <= 79; ++k)
            if (isRecordNumber(k)) n.push_back(k);
        return n;
    }();
    return numbers;
}

std::string recordFileName(int k) { return "passa" + std::to_string(k) + ".data"; }

RecordValue recordFromText(const std::string& text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t b = 0, e = text.size();
    while (b < e && space(text[b])) ++b;
    while (e > b && space(text[e - 1])) --e;
    const std::string t = text.substr(b, e - b);

    // Only a plain decimal: sign, digits with at most one point, an optional exponent.
    // strtod alone would also take "inf", "nan" and hexadecimal forms.
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    }
    if (digits == 0) return {};
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++expDigits;
        if (expDigits == 0) return {};
    }
    if (i != t.size()) return {};
    return {std::strtod(t.c_str(), nullptr)};
}

RecordValue Frame::record(int k) const {
    auto it = records_.find(k);
    return it == records_.end() ? RecordValue{} : it->second;
}

void Frame::setRecordValue(int k, RecordValue v) {
    if (isRecordNumber(k)) records_[k] = v;
}

void Frame::saveRecord(const std::string& file, const std::string& text) {
    // A file that already holds exactly this text is left alone: the title marks all 57
    // records at every start, and a write (with its sync) costs the disk and the start.
    const engine::ReadResult held = engine_.documents.read(file, text.size() + 1);
    if (held.status == engine::ReadStatus::Ok && held.text == text) return;
    // A file that cannot be written keeps its old content whole (the write is atomic);
    // the documents report the first failure of the run, and play goes on.
    (void)engine_.documents.write(file, text);
}

bool Frame::setRecord(int k, const std::string& text) {
    if (!isRecordNumber(k)) return false;
    setRecordValue(k, recordFromText(text));
    saveRecord(recordFileName(k), text);
    return true;
}

std::string Frame::loadRecord(const std::string& file) {
    engine::ReadResult r = engine_.documents.read(file, 64 * 1024);
    switch (r.status) {
    case engine::ReadStatus::Ok:
        return r.text;
    case engine::ReadStatus::Absent:
        (void)engine_.documents.write(file, "0");
        return "0";
    case engine::ReadStatus::Unreadable:
        // Left as it is: writing "0" over a file we merely failed to read could
        // destroy a good "1".
        return "0";
    }
    return "0";
}

void Frame::passScene(const std::string& scene) {
    setPassFlag(passFlagOf(scene));
    if (const int recordNumber = recordOf(scene); recordNumber > 0 && isRecordNumber(recordNumber)) {
        setRecordValue(recordNumber, RecordValue{1.0});
        saveRecord(recordFileName(recordNumber), "1");
    }
}

}  // namespace frame

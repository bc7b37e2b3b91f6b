// Documents that write a file only when its text changes: the title writes every record
// at each start, and a record that already holds the same text costs a read instead of
// a temporary file, two flushes to the disk and a rename before the first frame.
#pragma once

#include "engine/files.hpp"

namespace engine {

class UnchangedDocuments : public Documents {
public:
    explicit UnchangedDocuments(Documents& inner) : inner_(inner) {}
    ReadResult read(const std::string& name, std::size_t maxBytes = 1 << 20) override { return inner_.read(name, maxBytes); }
    bool write(const std::string& name, const std::string& text) override {
        const ReadResult now = inner_.read(name, text.size());
        if (now.status == ReadStatus::Ok && now.text == text) return true;
        return inner_.write(name, text);
    }

private:
    Documents& inner_;
};

}  // namespace engine

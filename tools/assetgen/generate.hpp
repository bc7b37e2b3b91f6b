// One generator run: read the manifests, make what is out of date, write the contact sheet.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/manifest.hpp"

namespace assetgen {

struct Options {
    std::string manifests;    // folder of *.txt
    std::string art;          // folder of real art that replaces generated files; may be absent
    std::string out;          // the asset folder
    int jobs = 0;             // 0: one per core
    bool force = false;       // remake everything
    std::string fingerprint;  // mixed into every up-to-date check; the generator's own build
};

struct Report {
    int made = 0;
    int upToDate = 0;
    int copied = 0;
    int removed = 0;
    std::vector<std::string> failures;  // "where: file: message"
};

// Makes every file of `manifest` in options.out. Files no longer named by any row, but made by
// an earlier run, are removed.
Report generate(const Manifest& manifest, const Options& options);

// Writes every picture of `rows` (read back from `folder`) into one labelled sheet.
std::string writeContactSheet(const std::vector<Row>& rows, const std::string& folder, const std::string& target);

// A hex digest of a file's bytes (FNV-1a 64), or empty when it cannot be read.
std::string fileDigest(const std::string& path);
std::string textDigest(const std::string& text);

}  // namespace assetgen

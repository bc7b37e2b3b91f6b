// The rows of the source tree's manifests, read once, for the tests that draw them.
#pragma once

#include <string>

#include "tools/assetgen/manifest.hpp"

namespace assets_test {

inline const assetgen::Manifest& manifest() {
    static const assetgen::Manifest m = assetgen::loadManifests(std::string(GT_SOURCE_DIR) + "/assets/manifest");
    return m;
}

// The picture row that makes `file`, or null.
inline const assetgen::Row* pictureRow(const std::string& file) {
    for (const assetgen::Row& row : manifest().rows)
        if (row.kind == assetgen::RowKind::Picture && row.file == file) return &row;
    return nullptr;
}

}  // namespace assets_test

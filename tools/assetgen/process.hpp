// Running the external encoders without a shell: argv goes straight to posix_spawnp, so no
// manifest text is ever parsed as a command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Runs `first | second` (the first's standard output into the second's standard input).
// Returns an empty string when both exit with status 0, else what failed.
std::string runPipeline(const std::vector<std::string>& first, const std::vector<std::string>& second);

// Runs `argv` with `input` on its standard input.
std::string runWithInput(const std::vector<std::string>& argv, const std::vector<std::uint8_t>& input);

}  // namespace assetgen

// Running the external encoders without a shell: argv goes straight to posix_spawnp, so no
// manifest text is ever parsed as a command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Runs `argv` and collects what it writes to its standard output into `output`.
std::string runForOutput(const std::vector<std::string>& argv, std::vector<std::uint8_t>& output);

// Runs `argv` with `input` on its standard input.
std::string runWithInput(const std::vector<std::string>& argv, const std::vector<std::uint8_t>& input);

}  // namespace assetgen

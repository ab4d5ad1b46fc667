// Writing a picture as a PNG file (screenshots).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Writes `rgba` (width * height * 4 bytes, rows from the top) to `path` as an RGBA PNG.
/// False, logged under "RENDER", when the size does not match or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine

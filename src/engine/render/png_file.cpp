/*
 * Checks a picture's dimensions against its byte count and passes it to stb_image_write, reporting
 * either failure in the log and by returning false.
 */
#include "engine/render/png_file.h"

#include "platform/log.h"

// The one definition of the writer in the program.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The sign tests come first, before the cast could turn a negative width into a huge one;
  // multiplying as size_t avoids int overflow.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * height * 4) {
    LogError("RENDER", "no PNG written to " + path + ": the picture is empty or malformed");
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    LogError("RENDER", "cannot write the PNG " + path);
    return false;
  }
  return true;
}

}  // namespace engine

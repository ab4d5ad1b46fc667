/*
 * Turns a content file's name into a path and parses that file as JSON; a name that gives no path
 * becomes a failed result before any reading.
 */
#include "platform/content_files.h"

#include <string>

#include "platform/files.h"
#include "platform/log.h"

Result<Json> LoadContent(const ContentFile& file) {
  std::optional<std::filesystem::path> path = Files::ContentPath(file.name);
  if (!path) return Result<Json>::Fail("bad content file name '" + std::string(file.name) + "'");
  return LoadJsonFile(*path);
}

void WarnContent(std::string_view tag, const ContentFile& file, std::string_view fault) {
  LogWarning(tag, std::string(fault) + "; " + std::string(file.fallback));
}

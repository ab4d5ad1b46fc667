// Files of the game: the player's data directory (store, caches, logs) and the read-only content
// folder (data/ of the project). Reads return the reason for a failure and leave the logging to
// the caller; writes log their own failure with the tag "FILES". Any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace Files {

/// The player's data directory, absolute: --data-dir, else $XDG_DATA_HOME/ringfall, else
/// ~/.local/share/ringfall. Created (mode 0700) on each call when missing; a failure to create it
/// is logged once and the path is still returned, so later writes fail on their own.
std::filesystem::path DataDir();
/// The folder of the running program (of /proc/self/exe; the working folder where there is
/// none, as in a browser's file system). Content and fonts are looked up beside it.
std::filesystem::path ProgramDir();
/// The read-only content folder: $RINGFALL_CONTENT_DIR when set, else data/ beside the program
/// (the build links the project's data/ there).
std::filesystem::path ContentDir();
/// The folder of the UI font files: $RINGFALL_FONT_DIR when set, else fonts/ beside the program
/// (the build links the installed DejaVu fonts there).
std::filesystem::path FontDir();

/// A resource name is relative, made of folders and a file name of letters, digits, '_', '-' and
/// '.', and never "." or ".." ("levels.json", "ui/texts.json"). Anything else could leave its
/// folder, so names from outside are checked with this before they become paths.
bool IsSafeName(std::string_view name);
/// DataDir() / name, or nullopt (logged) when the name is not safe or there is no data folder
/// (nothing is then written anywhere, least of all in the working directory).
std::optional<std::filesystem::path> DataPath(std::string_view name);
/// ContentDir() / name, or nullopt (logged) when the name is not safe. The file need not exist.
std::optional<std::filesystem::path> ContentPath(std::string_view name);

/// Creates `dir` and every missing folder above it, each readable by the player only (0700):
/// the game's folders hold the player's data. True when `dir` is a folder afterwards; else
/// false with the reason in `why` (when given).
bool CreatePrivateFolders(const std::filesystem::path& dir, std::string* why = nullptr);

/// File modes for writes: readable by all, or by the player only (what comes from a server).
inline constexpr unsigned kSharedFile = 0644;
inline constexpr unsigned kPrivateFile = 0600;
/// Largest file ReadTextFile reads unless told otherwise.
inline constexpr size_t kMaxReadBytes = 64u << 20;
/// The whole file as bytes. Only a regular file of at most `maxBytes` is read: a FIFO, a device
/// or a folder fails at once, never waits or grows without end. notFound when it does not exist;
/// other failures name the file and say why.
Result<std::string> ReadTextFile(const std::filesystem::path& path,
                                 size_t maxBytes = kMaxReadBytes);
/// Replaces the file with `text` atomically and durably: a reader sees the old or the new text,
/// never a mix, even after a crash (temp file, fsync, rename, fsync of the folder). Creates
/// missing folders; a new file gets `mode`. False (logged) on failure; the old file is then
/// untouched.
bool WriteTextFile(const std::filesystem::path& path, std::string_view text,
                   unsigned mode = kSharedFile);
/// Appends `text` with one write, creating the file (readable by the player only) and its
/// folders when missing; not synced.
/// For line logs such as analytics.jsonl. False on failure: logged, or, when `why` is given,
/// the reason is put there and the caller logs.
bool AppendTextFile(const std::filesystem::path& path, std::string_view text,
                    std::string* why = nullptr);
/// Whether `path` can be written, found out before a run rather than after it: the file is
/// opened for appending, and removed again when it was not there. False with the reason in
/// `why`.
bool CanWrite(const std::filesystem::path& path, std::string& why);

}  // namespace Files

#pragma once
// Writing a whole file so that a reader only ever sees the old contents or
// the new ones: the text goes to a temporary file beside it, is flushed to
// the disk, and is renamed over the file. A run killed midway leaves at most
// the temporary file, never half a file under the real name.
//
// Only a new file or an existing regular file is ever written. A folder, a
// device, a pipe or a socket at the path is refused before anything is
// made: renaming over one would replace it (a device node, for a program
// run as root), and a pipe or a device never holds what was written. A link
// to a regular file writes that file and leaves the link in place.

#include <sys/types.h>
#include <filesystem>
#include <string>

namespace engine {

// What is at `file` for a writer: empty when a file can be written there
// (nothing yet, or a regular file, or a link to one), else the reason
// ("is a folder, not a file", "is a device, not a regular file", ...).
// Never blocks, whatever the path names.
std::string WhyNotWritable(const std::filesystem::path& file);

// False, with the reason in `error`, when the file can't be written; the
// temporary file is removed then and whatever was at `file` is as it was.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text,
                         std::string& error, mode_t mode = 0644);

}  // namespace engine

#pragma once
// Writing a whole file so that a reader only ever sees the old contents or
// the new ones: the text goes to a temporary file beside it, is flushed to
// the disk, and is renamed over the file. A run killed midway leaves at most
// the temporary file, never half a file under the real name.

#include <sys/types.h>
#include <filesystem>
#include <string>

namespace engine {

// False, with the reason in `error`, when the file can't be written; the
// temporary file is removed then.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text,
                         std::string& error, mode_t mode = 0644);

}  // namespace engine

#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text,
                         std::string& error, mode_t mode) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    // O_NOFOLLOW: a link planted under the temporary name is not written through.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        error = std::string("cannot be written: ") + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool ok = done == text.size();
    if (!ok) error = std::string("cannot be written: ") + std::strerror(errno);
    if (ok && ::fsync(fd) != 0) {
        error = std::string("cannot be flushed to the disk: ") + std::strerror(errno);
        ok = false;
    }
    ::close(fd);
    if (ok && std::rename(temp.c_str(), file.c_str()) != 0) {
        error = std::string("cannot be put in place: ") + std::strerror(errno);
        ok = false;
    }
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace engine

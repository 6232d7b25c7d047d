#pragma once
// Whole records through a pipe between the bot and the processes it forks:
// a write or read that the kernel splits or a signal interrupts is carried
// on, and false means the other end is gone.

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace arcblade::autoplay {

inline bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

inline bool ReadAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace arcblade::autoplay

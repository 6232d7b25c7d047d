#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe (FIFO), not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// The file a write of `file` lands in: the file itself, or what a link
// there points to. Empty, with the reason, when nothing may be written.
std::filesystem::path Target(const std::filesystem::path& file, std::string& why) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return file;
        why = Errno("cannot be looked at");
        return {};
    }
    if (S_ISREG(st.st_mode)) return file;
    if (!S_ISLNK(st.st_mode)) {
        why = KindOf(st.st_mode);
        return {};
    }
    // stat follows the whole chain of links.
    if (::stat(file.c_str(), &st) != 0) {
        why = errno == ENOENT ? "is a link to nothing" : Errno("is a link that cannot be followed");
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        why = "is a link to something that " + KindOf(st.st_mode);
        return {};
    }
    std::error_code ec;
    std::filesystem::path resolved = std::filesystem::canonical(file, ec);
    if (ec) {
        why = "is a link that cannot be followed: " + ec.message();
        return {};
    }
    return resolved;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string WhyNotWritable(const std::filesystem::path& file) {
    std::string why;
    Target(file, why);
    return why;
}

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text,
                         std::string& error, mode_t mode) {
    const std::filesystem::path target = Target(file, error);
    if (target.empty()) return false;
    std::filesystem::path temp = target;
    temp += ".tmp";
    // A temporary file left by a run that was killed is stale; whatever else
    // sits under that name (a link, a pipe) is not opened but replaced.
    struct stat st {};
    if (::lstat(temp.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            error = "cannot be written: " + temp.filename().string() + " beside it is a folder";
            return false;
        }
        ::unlink(temp.c_str());
    }
    // O_EXCL: made here and now, never a file or link someone put there in
    // the meantime.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        error = Errno("cannot be written");
        return false;
    }
    bool ok = WriteAll(fd, text);
    if (!ok) error = Errno("cannot be written");
    if (ok && ::fsync(fd) != 0) {
        error = Errno("cannot be flushed to the disk");
        ok = false;
    }
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0 && ok) {
        error = Errno("cannot be written");
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        error = Errno("cannot be put in place");
        ok = false;
    }
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace engine

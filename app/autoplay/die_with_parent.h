#pragma once
// A forked simulation or shadow has no use once the process that asked for
// it is gone; left running it would hold the machine (or, forked from a
// process with threads, wait on a lock no thread will release). Called first
// in the child, with the parent's pid taken before the fork.

#include <sys/types.h>
#include <unistd.h>

#if defined(__linux__)
#include <sys/prctl.h>

#include <csignal>
#endif

namespace arcblade::autoplay {

inline void DieWithParent(pid_t parent) {
#if defined(__linux__)
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    // The parent may have gone between the fork and the line above.
    if (::getppid() != parent) ::_exit(1);
}

}  // namespace arcblade::autoplay

#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support
{

/// Runs `body` in a child process that file permissions apply to (run as root, the child
/// becomes the user "nobody" first), for tests of files a player cannot read or write, which
/// root always could. Returns the child's exit code: what `body` returned, 120 when the
/// privileges could not be dropped, -1 when the child did not exit normally.
inline int RunWithoutPrivileges(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        constexpr uid_t Nobody = 65534;
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
        {
            ::_exit(120);
        }
        ::_exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
    {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testing_support

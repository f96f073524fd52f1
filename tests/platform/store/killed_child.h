#pragma once
// A child process killed in the middle of its work, as a phone's system kills a game: the child
// runs the work, writing an int on the pipe after every step it has finished; the parent reads
// that many steps, waits a little longer so that the kill lands anywhere in the next one, and
// sends SIGKILL.

#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace killtest {

struct Killed {
    bool bySignal = false; // false: the child stopped by itself, or could not be started
    int steps = 0;         // the steps it reported
};

/// `work` never returns; it is given the pipe's end to report each finished step on.
inline Killed killAfter(int steps, useconds_t settleMicros, const std::function<void(int)>& work) {
    Killed k;
    int fds[2];
    if (pipe(fds) != 0) return k;
    const pid_t child = fork();
    if (child < 0) return k;
    if (child == 0) {
        close(fds[0]);
        work(fds[1]);
        _exit(3);
    }
    close(fds[1]);
    int step = 0;
    while (k.steps < steps && read(fds[0], &step, sizeof step) == sizeof step) ++k.steps;
    if (settleMicros > 0) usleep(settleMicros);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    k.bySignal = WIFSIGNALED(status);
    return k;
}

} // namespace killtest

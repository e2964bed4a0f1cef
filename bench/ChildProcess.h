/*
 * Runs a program for a benchmark and collects what it prints. Start spawns the child with both
 * output streams on one pipe, ReadLine hands out that text line by line, and Wait reaps the child
 * and gives its status. The process id and the pipe's read end are owned by the object, with -1
 * meaning none, and the destructor kills a child that was not waited for. ParseReport turns
 * collected lines into numbers.
 */
#pragma once

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace Game::Tidewend::Bench {

// A child process whose standard output and error come through one pipe, read line by
// line against a deadline.
class ChildProcess {
  public:
    using Clock = std::chrono::steady_clock;

    // Extra "NAME=value" entries go before the inherited environment.
    bool Start(const std::vector<std::string>& rArgs, const std::vector<std::string>& rEnv = {}) {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // The pointers lead into rArgs, and the list must end in a null. The first argument is the
        // path to run, as posix_spawn does not search PATH.
        std::vector<char*> argv;
        for (const std::string& a : rArgs)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> env = rEnv;
        for (char** e = environ; *e != nullptr; ++e)
            env.emplace_back(*e);
        // Taken only once env is complete, because growing that vector could move its strings and
        // leave these pointers dangling.
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        mStarted = Clock::now();
        const int rc = posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), envp.data());
        // The parent's write end is closed next; while it stayed open, reading would never come to
        // the end of the output.
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            // The id is unspecified after a failed spawn, and -1 keeps the destructor from
            // signalling it.
            mPid = -1;
            return false;
        }
        mFd = fds[0];
        return true;
    }
    ~ChildProcess() {
        // The kill comes first because waiting for a child that is still running could block
        // without limit.
        if (mPid > 0) {
            ::kill(mPid, SIGKILL);
            Wait();
        }
        if (mFd >= 0)
            ::close(mFd);
    }
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line, or none at the end of the output or past the deadline.
    std::optional<std::string> ReadLine(Clock::time_point deadline) {
        for (;;) {
            // Buffered lines go out first, even past the deadline. After a read of "a\nb\nc", two
            // calls return "a" and "b", and "c" waits for more bytes or the end.
            if (const size_t end = mBuffer.find('\n'); end != std::string::npos) {
                std::string line = mBuffer.substr(0, end);
                mBuffer.erase(0, end + 1);
                return line;
            }
            if (mFd < 0)
                return std::nullopt;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd p{mFd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return std::nullopt;
            char chunk[4096];
            const ssize_t n = ::read(mFd, chunk, sizeof chunk);
            if (n <= 0) {
                ::close(mFd);
                mFd = -1;
                if (mBuffer.empty())
                    return std::nullopt;
                // A last line without a newline gets one, so the search above returns it; the next
                // call then finds no pipe and returns none.
                mBuffer.push_back('\n');
                continue;
            }
            mBuffer.append(chunk, static_cast<size_t>(n));
        }
    }
    // Its exit status (-1 when it did not exit normally).
    int Wait() {
        if (mPid <= 0)
            return -1;
        int status = 0;
        ::waitpid(mPid, &status, 0);
        // Forgetting the id makes a second call return -1 and stops the destructor from signalling
        // a number the system may have reused.
        mPid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Clock::time_point Started() const { return mStarted; }

  private:
    pid_t mPid = -1;
    int mFd = -1;
    std::string mBuffer;
    Clock::time_point mStarted;
};

// "key=value" lines of a report, by key.
inline std::map<std::string, double> ParseReport(const std::vector<std::string>& rLines) {
    std::map<std::string, double> values;
    for (const std::string& line : rLines) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0)
            continue;
        char* end = nullptr;
        const std::string value = line.substr(eq + 1);
        const double number = std::strtod(value.c_str(), &end);
        // Text without a leading number is skipped, while "t=12ms" gives 12. A repeated key keeps
        // its last value.
        if (end != value.c_str())
            values[line.substr(0, eq)] = number;
    }
    return values;
}

}  // namespace Game::Tidewend::Bench

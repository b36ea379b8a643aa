// Child processes of the real-server tests: servers run in a process group
// of their own and are stopped by its id; every wait has a bound.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// A TCP port on 127.0.0.1 that is free at the time of asking.
int FreePort();
// True when something accepts connections on 127.0.0.1:port.
bool PortAccepts(int port);

// The environment of this process with the given variables removed and
// the given NAME=VALUE texts added.
std::vector<std::string> ChildEnvironment(const std::vector<std::string> &remove, const std::vector<std::string> &add);

// A program running in the background, its standard output and error in a
// log file. Stopped when it goes out of scope.
class Process {
public:
    Process() = default;
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process() { Stop(); }

    // Starts argv[0] (a path) with argv and env; false when it cannot start.
    bool Start(const std::vector<std::string> &argv, const std::vector<std::string> &env, const std::string &log);
    // True while the program has not exited.
    bool Running();
    // SIGTERM to its process group, SIGKILL when it lingers past a few
    // seconds; waits for it either way.
    void Stop();

private:
    pid_t pid_ = -1;
};

// Starts the program that commandFor(port) names on a free port and waits
// until it accepts connections on it, trying a few ports in case another
// program takes one first. Returns the port, or -1 with why set (the
// program's log).
int ServeOnFreePort(Process *process, const std::function<std::vector<std::string>(int port)> &commandFor,
                    const std::vector<std::string> &env, const std::string &log, std::string *why);

struct RunResult {
    int status = -1;  // the exit status, -1 when killed or not started
    std::string out, err;
    double seconds = 0;
};

// Runs argv to its end with env, killing it after limitSeconds.
RunResult RunProgram(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                     const std::string &workDir, double limitSeconds);

// The text of a file, "" when it cannot be read.
std::string ReadFile(const std::string &path);

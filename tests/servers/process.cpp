#include "process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

std::vector<char *> Pointers(const std::vector<std::string> &texts) {
    std::vector<char *> out;
    out.reserve(texts.size() + 1);
    for (const std::string &t : texts) out.push_back(const_cast<char *>(t.c_str()));
    out.push_back(nullptr);
    return out;
}

// Spawns argv in a process group of its own, standard input from
// /dev/null and standard output and error into the given files.
pid_t Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env, const std::string &out,
            const std::string &err) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    std::vector<char *> args = Pointers(argv);
    std::vector<char *> vars = Pointers(env);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, args[0], &files, &attr, args.data(), vars.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

// Waits up to limitSeconds for pid to exit; true and its wait status when it did.
bool WaitFor(pid_t pid, double limitSeconds, int *status) {
    auto until = Clock::now() + std::chrono::duration<double>(limitSeconds);
    for (;;) {
        pid_t r = waitpid(pid, status, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD)) return true;
        if (Clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in a = Loopback(0);
    socklen_t len = sizeof a;
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0) {
        port = ntohs(a.sin_port);
    }
    close(fd);
    return port;
}

bool PortAccepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in a = Loopback(port);
    bool ok = connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

std::vector<std::string> ChildEnvironment(const std::vector<std::string> &remove, const std::vector<std::string> &add) {
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        std::string var = *e;
        std::string name = var.substr(0, var.find('='));
        bool drop = false;
        for (const std::string &r : remove) drop = drop || name == r;
        for (const std::string &a : add) drop = drop || name == a.substr(0, a.find('='));
        if (!drop) env.push_back(var);
    }
    env.insert(env.end(), add.begin(), add.end());
    return env;
}

bool Process::Start(const std::vector<std::string> &argv, const std::vector<std::string> &env, const std::string &log) {
    Stop();
    pid_ = Spawn(argv, env, log, log + ".err");
    return pid_ > 0;
}

bool Process::Running() {
    if (pid_ <= 0) return false;
    int status;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

void Process::Stop() {
    if (pid_ <= 0) return;
    int status;
    kill(-pid_, SIGTERM);
    if (!WaitFor(pid_, 5, &status)) {
        kill(-pid_, SIGKILL);
        WaitFor(pid_, 5, &status);
    }
    pid_ = -1;
}

int ServeOnFreePort(Process *process, const std::function<std::vector<std::string>(int port)> &commandFor,
                    const std::vector<std::string> &env, const std::string &log, std::string *why) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int port = FreePort();
        std::vector<std::string> argv = commandFor(port);
        if (port < 0 || !process->Start(argv, env, log)) {
            *why = "cannot start " + argv[0];
            continue;
        }
        // Up to 10 s for the server to listen: Python takes a moment.
        for (int poll = 0; poll < 200 && process->Running(); ++poll) {
            if (PortAccepts(port)) return port;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        process->Stop();
        *why = argv[0] + " did not listen on port " + std::to_string(port) + "; its output:\n" + ReadFile(log) +
               ReadFile(log + ".err");
    }
    return -1;
}

RunResult RunProgram(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                     const std::string &workDir, double limitSeconds) {
    RunResult result;
    std::string out = workDir + "/run.out", err = workDir + "/run.err";
    auto started = Clock::now();
    pid_t pid = Spawn(argv, env, out, err);
    if (pid <= 0) return result;
    int status = 0;
    if (!WaitFor(pid, limitSeconds, &status)) {
        kill(-pid, SIGKILL);
        WaitFor(pid, 5, &status);
    } else if (WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

#include "game/simulation/child_processes.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

namespace game {

namespace {

struct Child {
    size_t index = 0;
    pid_t pid = -1;
    int fd = -1;
    std::string output;
};

bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::vector<std::optional<std::string>> ChildProcesses::Run(size_t count, int jobs,
                                                            const std::function<std::string(size_t)>& work,
                                                            const std::function<void(size_t)>& done,
                                                            std::vector<std::string>& failures) {
    std::vector<std::optional<std::string>> results(count);
    std::vector<Child> running;
    size_t next = 0, finished = 0;
    // What the children inherit of the terminal's buffers must not be written twice.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    while (finished < count) {
        while (next < count && static_cast<int>(running.size()) < std::max(1, jobs)) {
            int pipeFds[2];
            if (pipe(pipeFds) != 0) {
                failures.push_back(std::string("cannot start a run: ") + std::strerror(errno));
                results[next++].reset();
                ++finished;
                continue;
            }
            const pid_t pid = fork();
            if (pid == 0) {
                close(pipeFds[0]);
                int status = 0;
                try {
                    if (!WriteAll(pipeFds[1], work(next))) status = 1;
                } catch (const std::exception& e) {
                    std::cerr << e.what() << std::endl;
                    status = 1;
                }
                std::cerr.flush();
                _exit(status);
            }
            close(pipeFds[1]);
            if (pid < 0) {
                close(pipeFds[0]);
                failures.push_back(std::string("cannot start a run: ") + std::strerror(errno));
                ++next;
                ++finished;
                continue;
            }
            running.push_back({next++, pid, pipeFds[0], {}});
        }
        if (running.empty()) break;
        std::vector<pollfd> fds;
        for (const Child& child : running) fds.push_back({child.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        for (size_t i = running.size(); i-- > 0;) {
            if (fds[i].revents == 0) continue;
            Child& child = running[i];
            char buffer[4096];
            const ssize_t n = read(child.fd, buffer, sizeof buffer);
            if (n > 0) {
                child.output.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            close(child.fd);
            int status = 0;
            while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
            }
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                results[child.index] = std::move(child.output);
            } else {
                failures.push_back("run " + std::to_string(child.index) + " failed");
            }
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            ++finished;
            if (done) done(finished);
        }
    }
    return results;
}

}  // namespace game

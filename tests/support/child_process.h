// Runs a function in a forked child and hands back what it reported. For
// tests that must end a process abruptly, change its user or its limits.
#pragma once
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

struct ChildResult {
  std::string output;  // what the function returned
  int status = 0;      // as from waitpid
  bool exitedCleanly() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// The child leaves with _exit: no destructors, no exit handlers, no flushing.
inline ChildResult runInChild(const std::function<std::string()>& fn) {
  int fds[2];
  ChildResult result;
  if (pipe(fds) != 0) {
    result.status = -1;
    return result;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string out;
    try {
      out = fn();
    } catch (...) {
      _exit(1);  // never fall back into the test runner
    }
    for (std::size_t done = 0; done < out.size();) {
      const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  if (pid < 0 || waitpid(pid, &result.status, 0) != pid) result.status = -1;
  return result;
}

}  // namespace testing_support

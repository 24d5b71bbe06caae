// Runs a function in a forked child and hands back what it reported. For
// tests that must end a process abruptly, change its user or its limits.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

struct ChildResult {
  std::string output;  // what the function returned
  int status = 0;      // as from waitpid
  bool exitedCleanly() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

namespace detail {

// The child's side: runs fn, writes what it returned to fd and leaves.
[[noreturn]] inline void childBody(const std::function<std::string()>& fn, int fd) {
  std::string out;
  try {
    out = fn();
  } catch (...) {
    _exit(1);  // never fall back into the test runner
  }
  for (std::size_t done = 0; done < out.size();) {
    const ssize_t n = write(fd, out.data() + done, out.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  _exit(0);
}

inline void collect(int fd, pid_t pid, ChildResult& result) {
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) result.output.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  if (pid < 0 || waitpid(pid, &result.status, 0) != pid) result.status = -1;
}

}  // namespace detail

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
    detail::childBody(fn, fds[1]);
  }
  close(fds[1]);
  detail::collect(fds[0], pid, result);
  return result;
}

// Runs fn(i) for i in 0..count-1, each in its own child, all let go at the same
// moment once every child is ready: for races between processes.
inline std::vector<ChildResult> runInChildrenTogether(int count, const std::function<std::string(int)>& fn) {
  std::vector<ChildResult> results(static_cast<std::size_t>(count));
  int start[2];
  if (pipe(start) != 0) {
    for (auto& r : results) r.status = -1;
    return results;
  }
  std::vector<std::pair<int, pid_t>> children;
  for (int i = 0; i < count; ++i) {
    int fds[2];
    if (pipe(fds) != 0) {
      children.emplace_back(-1, -1);
      continue;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      close(start[1]);
      char go;
      while (read(start[0], &go, 1) < 0) {
      }  // returns 0 when the parent closes its end
      detail::childBody([&] { return fn(i); }, fds[1]);
    }
    close(fds[1]);
    children.emplace_back(fds[0], pid);
  }
  close(start[0]);
  close(start[1]);  // every child waits on this: closing it starts them all
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i].first < 0) {
      results[i].status = -1;
      continue;
    }
    detail::collect(children[i].first, children[i].second, results[i]);
  }
  return results;
}

}  // namespace testing_support

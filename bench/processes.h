// Whole processes for the benchmarks that time programs from outside: a
// child with its standard output read line by line, its CPU time once it
// ends, and an X server of a given size that the children draw on.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace lv::bench {

inline double seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// CPU seconds (user and system) a running process has used, from /proc.
inline double cpuOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::atof(field.c_str());
    if (i == 15) stime = std::atof(field.c_str());
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The last two processors this process may run on, as taskset's list
// ("13,14"), or nothing when it may run on fewer: what a program pinned to
// two cores is given, as on a small school PC.
inline std::string twoCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return {};
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cpus.push_back(c);
  if (cpus.size() < 2) return {};
  return std::to_string(cpus[cpus.size() - 2]) + "," + std::to_string(cpus.back());
}

// The command line, run on the processors of `cores` (taskset's list) when
// there are some.
inline std::vector<std::string> pinnedTo(const std::string& cores, std::vector<std::string> argv) {
  if (cores.empty()) return argv;
  argv.insert(argv.begin(), {"/usr/bin/taskset", "-c", cores});
  return argv;
}

class Child {
 public:
  // Starts `argv[0]` with the environment plus `extra` ("NAME=value").
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& extra = {}) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& e : extra) {
      const std::string name = e.substr(0, e.find('=') + 1);
      std::erase_if(env, [&](const std::string& v) { return v.rfind(name, 0) == 0; });
      env.push_back(e);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    started_ = std::chrono::steady_clock::now();
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
  }
  ~Child() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      wait();
    }
    if (out_ >= 0) ::close(out_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  bool running() const { return pid_ > 0 && !ended_; }

  // The next line it prints, or nothing once it has closed its output or
  // after `timeout` seconds.
  std::optional<std::string> line(double timeout = 60) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    for (;;) {
      if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string l = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return l;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0 || out_ < 0) return std::nullopt;
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
      char buf[512];
      const ssize_t n = read(out_, buf, sizeof buf);
      if (n <= 0) return std::nullopt;
      buffer_.append(buf, static_cast<size_t>(n));
    }
  }

  // Waits for its end; its wall time from the start, its CPU seconds.
  void wait() {
    if (pid_ <= 0 || ended_) return;
    int status = 0;
    rusage use{};
    wait4(pid_, &status, 0, &use);
    ended_ = true;
    wall_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    cpu_ = seconds(use.ru_utime) + seconds(use.ru_stime);
  }
  double wall() const { return wall_; }
  double cpu() const { return cpu_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool ended_ = false;
  std::string buffer_;
  std::chrono::steady_clock::time_point started_;
  double wall_ = 0, cpu_ = 0;
};

inline bool onPath(const char* tool) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
  return false;
}

// An X server with one screen of w × h and no window manager, for as long
// as the object lives; on the processors of `cores` (taskset's list) when
// some are given. The server takes a free display itself and writes its
// number once it is ready (-displayfd, as the end-to-end scripts start it),
// so that runs side by side never share a screen.
class XServer {
 public:
  XServer(int width, int height, const std::string& cores = {}) {
    if (!onPath("Xvfb")) return;
    server_.emplace(
        pinnedTo(cores, {"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0",
                         std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"}));
    const std::optional<std::string> number = server_->line(10);
    if (number && !number->empty() && number->find_first_not_of("0123456789") == std::string::npos) {
      display_ = ":" + *number;
      return;
    }
    server_.reset();
  }
  bool up() const { return server_ && server_->running(); }
  const std::string& display() const { return display_; }
  double cpu() const { return server_ ? cpuOf(server_->pid()) : 0; }
  // What a child drawing on it takes from the environment.
  std::vector<std::string> environment() const {
    return {"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY="};
  }

 private:
  std::string display_;
  std::optional<Child> server_;
};

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace lv::bench

#include "app/FrameStats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace app {

namespace {

double cpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// Milliseconds since the process was started, from the kernel's start time of this process.
double sinceProcessStart() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  double nowSeconds = double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return -1;
  unsigned long long start = 0;
  // Field 22 is the start time in clock ticks after boot; the command name (field 2) is in
  // parentheses and may hold blanks, so skip to its closing one.
  int c = 0;
  while ((c = std::fgetc(f)) != EOF && c != ')') {
  }
  bool read = std::fscanf(f, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d "
                             "%*d %*d %llu", &start) == 1;
  std::fclose(f);
  if (!read) return -1;
  return (nowSeconds - double(start) / double(sysconf(_SC_CLK_TCK))) * 1e3;
}

}  // namespace

FrameStats::FrameStats() : secondStart_(Clock::now()), cpuAtSecondStart_(cpuSeconds()) {}

void FrameStats::frame(bool drew) {
  ++frames_;
  if (drew) ++drawn_;
  if (drew && !shown_) {
    shown_ = true;
    std::fprintf(stderr, "stats: first frame shown %.0f ms after the start\n", sinceProcessStart());
  }
  const auto now = Clock::now();
  const double elapsed = std::chrono::duration<double>(now - secondStart_).count();
  if (elapsed < 1.0) return;
  const double cpu = cpuSeconds();
  std::fprintf(stderr, "stats: %d frames, %d drawn, cpu %.1f%%\n", frames_, drawn_,
               (cpu - cpuAtSecondStart_) / elapsed * 100.0);
  secondStart_ = now;
  cpuAtSecondStart_ = cpu;
  frames_ = drawn_ = 0;
}

}  // namespace app

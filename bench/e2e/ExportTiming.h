#pragma once
// The program's command-line export timed from outside: the real executable writes the
// samples CSV and the graphs PNG at its start-up state into a temporary folder; the time
// runs from just before the process is spawned to its exit, so it holds the process
// start, the loading of the libraries, Qt's start-up on the offscreen platform, the
// start-up state, and writing both files.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

extern char** environ;

namespace export_timing {

// Milliseconds from spawn to exit of `program --export-csv ... --export-png ...`, or a
// negative number when the program could not be started or did not succeed.
inline double MeasureExport(const char* program) {
  char folder[] = "/tmp/kelvane-export-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    return -1.0;
  }
  std::string name = program;
  std::string csvOption = "--export-csv";
  std::string csv = std::string(folder) + "/samples.csv";
  std::string pngOption = "--export-png";
  std::string png = std::string(folder) + "/graphs.png";
  char* argv[] = {name.data(), csvOption.data(), csv.data(), pngOption.data(), png.data(), nullptr};
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t pid = 0;
  int status = -1;
  const bool ran = posix_spawn(&pid, program, nullptr, nullptr, argv, environ) == 0 &&
                   waitpid(pid, &status, 0) == pid;
  timespec end{};
  clock_gettime(CLOCK_MONOTONIC, &end);
  unlink(csv.c_str());
  unlink(png.c_str());
  rmdir(folder);
  if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1.0;
  }
  return static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 +
         static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6;
}

}  // namespace export_timing

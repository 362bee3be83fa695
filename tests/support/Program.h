#pragma once
// Runs a shell command to its end, for tests that start one of the game's programs: what it
// wrote (standard output and error together) and how it exited.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace vl::test {

struct ProgramRun {
    int exitCode = -1;  // -1: did not start or did not exit normally
    std::string output;
};

inline ProgramRun RunProgram(const std::string& command) {
    ProgramRun r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace vl::test

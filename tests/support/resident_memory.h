// The process's resident memory now (VmRSS), for tests and benchmarks that bound what a
// large text costs; 0 where /proc cannot be read.
#pragma once

#include <fstream>
#include <string>

namespace test_support {

inline double residentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

} // namespace test_support

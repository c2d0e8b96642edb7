#pragma once
// How far the process's resident memory rose above where it stood when the
// measure began: the kernel's high-water mark, reset through
// /proc/self/clear_refs. Shared by the tests and the benchmarks.
#include <fstream>
#include <malloc.h>
#include <string>

namespace testsupport {

class PeakMemory {
public:
    PeakMemory() {
        // Memory freed earlier goes back first, so that reusing it shows.
        ::malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        base_ = Field("VmRSS:");
    }
    // False where the high-water mark cannot be read or reset.
    bool Available() const { return base_ > 0 && Field("VmHWM:") >= base_; }
    long long Bytes() const { return Field("VmHWM:") - base_; }

private:
    static long long Field(const std::string& name) {
        std::ifstream status("/proc/self/status");
        std::string key;
        long long kilobytes = 0;
        while (status >> key) {
            if (key == name && status >> kilobytes)
                return kilobytes * 1024;
            std::getline(status, key);
        }
        return -1;
    }
    long long base_ = 0;
};

} // namespace testsupport

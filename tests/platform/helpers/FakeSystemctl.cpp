// Stands in for systemctl in the installer tests: appends its arguments, one
// call a line, to the file named by FAKE_SYSTEMCTL_LOG and exits with the
// code in FAKE_SYSTEMCTL_EXIT (0 when unset).
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    if (const char* log = std::getenv("FAKE_SYSTEMCTL_LOG")) {
        std::ofstream out(log, std::ios::app);
        for (int i = 1; i < argc; ++i)
            out << (i > 1 ? " " : "") << argv[i];
        out << "\n";
    }
    const char* code = std::getenv("FAKE_SYSTEMCTL_EXIT");
    return code ? std::atoi(code) : 0;
}

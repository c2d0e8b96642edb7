// Started by the script tests through ShellExecute: writes the folder it runs
// in and its arguments, one a line, to "args.txt" in that folder (under a
// temporary name first, so a reader never sees half a file).
#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd))
        return 1;
    std::FILE* out = std::fopen("args.tmp", "wb");
    if (!out)
        return 1;
    std::fprintf(out, "%s\n", cwd);
    for (int i = 1; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    std::fclose(out);
    return std::rename("args.tmp", "args.txt") == 0 ? 0 : 1;
}

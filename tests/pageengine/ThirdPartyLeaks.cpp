// fontconfig keeps its configuration for the life of the process, which
// LeakSanitizer counts as leaked. Weak, so another test file of the same
// executable may give the list as well.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

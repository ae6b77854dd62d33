// What the leak checker of the sanitizer build should not count against the
// game: fontconfig loses a little memory while it parses its configuration,
// once a process, and nothing we do frees it.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

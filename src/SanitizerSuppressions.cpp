// For the sanitizer build of the program and of every test program:
// fontconfig loses a little memory while it parses its configuration, once a
// process, and nothing we do frees it; the leak checker should not count it
// against the game.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

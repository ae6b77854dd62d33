// For the sanitizer build of the program and of every test program, leaks
// that are the libraries' own and that nothing we do frees:
// - fontconfig loses a little memory while it parses its configuration, once
//   a process;
// - libsndfile (1.2), when it fails to open a damaged Ogg Vorbis file, drops
//   the codec set-up libvorbis made for it in vorbis_info_init without
//   vorbis_info_clear. sf_open_fd gives no handle then, so there is nothing
//   of ours to close; a handle we did get and forgot to close would still be
//   reported, as libsndfile's own allocation;
// - Mesa's software driver keeps what it allocated for a window's
//   multisampled framebuffer past the window's and the context's end.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:vorbis_info_init\n"
           "leak:swrast_dri.so\n";
}

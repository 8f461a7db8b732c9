// For the test binaries that open a GL ES context under AddressSanitizer (the asan preset): SDL
// and Mesa's software renderer keep a few kilobytes to the end of the process and unload their
// libraries before the leak report, so their allocations cannot be told from ours by module and
// would fail every run. Leak checks of our own code stay on in the binaries that open no window
// (render_core_test, render_scene_test). Outside sanitizer builds nothing calls this.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

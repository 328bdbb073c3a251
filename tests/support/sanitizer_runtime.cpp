// Linked into every test program of a sanitizer build.
//
// LeakSanitizer reads its stack traces when the program ends. A library that was opened and closed
// again by then (SDL opens the GL driver and closes it with the window) leaves allocations whose
// frames name no module, so they can be neither symbolised nor suppressed. Libraries stay loaded.
extern "C" int dlclose(void*) {
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every program of a sanitized build: stop at the first error, and leave only the
// system libraries' leaks at exit unreported, so that the program's own leaks stand out.
extern "C" {

const char* __asan_default_options() {
    return "halt_on_error=1:detect_leaks=1";
}

const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n"
           "leak:libwayland-client.so\n"
           "leak:libxkbcommon.so\n";
}

// Plugins stay loaded until the program ends: a block a plugin leaves behind is then reported
// with the library it came from, and a suppression can name it, where an unloaded plugin's
// frames would be an unknown module.
int dlclose(void*) {
    return 0;
}

}  // extern "C"

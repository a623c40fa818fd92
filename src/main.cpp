/*
 * Handles --help and --version, then lets environment variables hide the mouse or name a script to
 * run. Otherwise a TEXT argument starts terminal mode outside Emscripten, or SDL starts. Whatever
 * starts, shortway_main's result goes to dos_exit.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "frame/platform/devices.h"
#include "frame/platform/dos.h"
#include "frame/platform/host.h"
#include "frame/platform/host_internal.h"
#include "app/startup.h"
#include "usage.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage_text, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("shortway 0.1.0");
        return 0;
    }
    const char* no_mouse = std::getenv("SHORTWAY_NO_MOUSE");
    if (no_mouse && std::strcmp(no_mouse, "1") == 0) mouse_host_set_present(false);
    // An empty script name falls through to the TEXT and SDL branches.
    if (const char* script = std::getenv("SHORTWAY_SCRIPT"); script && *script) {
        int rc = host_start_script_mode(script);
        if (rc != 0) return rc;
#ifndef __EMSCRIPTEN__
    } else if (argc == 2 && strcasecmp(argv[1], "TEXT") == 0) {
        // it only creates SHORTWAY.TXT and says so: a window would only flash
        host_start_terminal_mode();
#endif
    } else if (host_start_sdl() != 0) {
        return 1;
    }
    dos_exit(shortway_main(argc, argv));
}

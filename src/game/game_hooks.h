// What the game needs from the program around it. The application layer
// provides these (app/feature_hooks.cpp); a test may swap one for its own.
#pragma once

struct GameHooks {
    void (*clear_map)(int x, int y);   // Clear map, the pointer then put at (x, y)
    void (*toggle_surface)();          // CitiesOnly <-> AllSurface, with its labels
};
extern GameHooks game_hooks;

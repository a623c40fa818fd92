// What the world map needs from the features drawn over it. The application
// layer provides these (app/feature_hooks.cpp); a test may swap one for its
// own, or leave one null.
#pragma once

struct MapHooks {
    // Draws the city window over a new map, once the map under it is saved
    // (called while CitiesOnly is on).
    void (*draw_city_window)();
    // Makes the city dots in (x1, y1)-(x2, y2), just put back from an
    // overlay's saved image, what the state says, and with_marker the
    // current-city marker as well.
    void (*settle_marks)(int x1, int y1, int x2, int y2, bool with_marker);
};
extern MapHooks map_hooks;

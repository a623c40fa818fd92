// What a change of city set needs from the program around it. The
// application layer provides these (app/feature_hooks.cpp); a test may swap
// one for its own.
#pragma once

struct CitySetHooks {
    void (*clear_map)();      // the map drawn afresh, Home and End forgotten
    void (*choosing)();       // a new set is being chosen: no Top Ten entry is the newest
    void (*closing)();        // the old set's Top Ten is written back
    void (*opened)();         // the new set's Top Ten is read
    // The text screen and border as they were at start, before an unusable
    // file ends the program at start-up (nothing until start-up kept them).
    void (*restore_start_screen)();
};
extern CitySetHooks city_set_hooks;

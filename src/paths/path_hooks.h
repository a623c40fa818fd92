// What path tracing tells the program around it. The application layer
// provides these (app/feature_hooks.cpp); a test may swap one for its own.
#pragma once

struct PathHooks {
    void (*journey_leg)(double miles);   // a MultiPath leg was traced (the log takes it)
};
extern PathHooks path_hooks;

// Tracing paths and circles on the map, pixel by pixel, remembering what
// each pixel covered.
#pragma once
#include "geo/great_circle.h"
#include "state/path.h"
#include "ui/colours.h"

enum { SOLVE_DRAW = 0, SOLVE_MEASURE = 1 };

// Solves the path from table entry home to table entry end, the whole
// circle reported when whole_circle is set. Returns PATH_SOLVED,
// PATH_SAME_POINT (draw kind only) or PATH_SAME_POLE; only a solved path
// replaces path_solution and the pole of last_path, and its distance
// (0 for a measurement).
int solve_city_path(int home, int end, int kind, bool whole_circle);
// A heading of a solution as the read-outs and reports write it: whole
// degrees in three digits ("007").
struct HeadingText {
    char text[12];
};
HeadingText heading_text(int degrees);
// Stores the heading point of Home in the End point entry, makes it End
// and returns its index.
int point_on_heading(int home, int heading);

constexpr int TRACER_PIXEL_LIMIT = 1080;
constexpr int PATH_COLOUR = colours::PATH;
constexpr int CIRCLE_COLOUR = colours::CIRCLE;


// index -1: the path from Home to End; 1 when something was drawn.
// index >= 0: measuring call from Home to that entry; nothing is drawn.
int trace_path(int index);
void reset_path_state();


// Distance read-out in three units (rows 2-4, columns 72-77). During a
// journey a drawn path is logged as a leg and the total is shown instead; a
// measurement (a point's distance from Home) is shown as it is, in the
// highlight colour.
void show_distance(double miles, bool measuring = false);
// The journey's running total in the read-out (nothing outside MultiPath).
void show_journey_total();
// Reversed heading at End, row 4 column 17, then End's coordinates.
void show_arrival_heading();
// EquiDist circle around table entry centre; radius in the current unit.
// Runs its own Erase/SAVE step.
void draw_equidistant_circle(int centre, int radius);

// Pieces shared by the path tracer and its meridian-and-edge routes.
#pragma once

// Sets a path pixel in colour 13 and records what it covered; a pixel the
// path already covers is not recorded twice.
void path_plot(int x, int y);
void path_plot_colour(int x, int y, int colour);
// A heading field ("___" style, three characters) at row 3 or 4, column 17.
void write_heading_field(int row, int colour, const char* heading);
// After a meridian-and-edge route: the prompt and the DATA mark.
void finish_special();

// Routes the general tracer cannot follow; each sets its headings,
// distance and the last path.
void dateline_case();
void pole_start_case();
int pole_point_case();
void meridian_circle_case();
void antipodal_case(bool north);
void cross_pole_case(bool north);

// The pixels of an EquiDist circle (colour 14), recorded in path_pixels.
void trace_equidistant_circle(int centre, long miles);

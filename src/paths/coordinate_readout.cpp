/*
 * Formats and draws the coordinate read-outs above the map. point_coordinates_text turns a
 * latitude and longitude into degrees-and-minutes text. show_point_coordinates writes that text to
 * a text row chosen by kind, and for the Home and End kinds also keeps a report form in the
 * file-local CoordinateTexts. The mouse read-out works separately: mouse_readout_text converts a
 * pixel with pixel_to_degrees and snaps its minutes to a 2/3-degree lattice. update_mouse_readout
 * redraws only when the pixel changes, keeping the last pixel in shown_x/shown_y until
 * forget_mouse_readout clears it.
 */
#include "paths/coordinate_readout.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "state/city_table.h"
#include "state/modes.h"
#include "frame/platform/vga.h"
#include "state/city_set.h"
#include "geo/projection.h"
#include "ui/colours.h"
#include "ui/input_waits.h"
#include "ui/stroke_font.h"

namespace {
// File-local store behind coordinate_texts(); show_point_coordinates fills it and
// reset_coordinate_texts empties every field.
CoordinateTexts texts;
}

const CoordinateTexts& coordinate_texts() { return texts; }
void reset_coordinate_texts() { texts = CoordinateTexts{}; }

// Holds the last pixel written by update_mouse_readout. It is -1 until the first write or after
// forget_mouse_readout, so the next call with any nonnegative pixel writes.
static int shown_x = -1, shown_y = -1;

static const char DEGREE_SIGN[] = "\xF8";

void draw_lonlat_labels() {
    mouse_cursor(0);
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 287, 18, 305, 27);
    vga_set_color(modes.cities_only ? 1 : 6);
    select_font_size(7);
    set_text_origin(287, 25);
    draw_text("LON");
    set_text_origin(184, 25);
    draw_text("LAT");
    mouse_cursor(1);
}

struct DegreesMinutes {
    int degrees, minutes;
};

// Splits decimal degrees into unsigned whole degrees and minutes, reading only the first two
// decimal places. For 40.75 this gives degrees 40, hundredths 75 and minutes 76*3/5 = 45. For
// -33.5 it gives 33 and 30.
static DegreesMinutes split_degrees(float value) {
    double c = value;
    double whole = std::trunc(c);
    DegreesMinutes dm;
    dm.degrees = (int)std::fabs(whole);
    int hundredths = (int)std::fabs(std::trunc((c - whole) * 100));
    // The +1 lets a fraction stored a hair low still read its minute.
    dm.minutes = (hundredths + 1) * 3 / 5;
    // Hundredths of 99 would give 60, so the clamp keeps the minute below an hour.
    if (dm.minutes > 59) dm.minutes = 59;
    return dm;
}

void point_coordinates_text(float latitude, float longitude, int report, char* out, int size) {
    // Latitudes beyond ±89.99 count as a pole. Only the latitude part is written: on screen it is
    // followed by eight spaces that cover an older longitude, and in report form by nothing.
    bool pole = latitude > 89.99f || latitude < -89.99f;
    DegreesMinutes lat = split_degrees(latitude);
    DegreesMinutes lon = split_degrees(longitude);
    char lat_letter = latitude > 0 ? 'N' : latitude < 0 ? 'S' : ' ';
    // A longitude of exactly 0, or within 0.01 of ±180, gets a blank letter, as does a latitude of
    // 0.
    char lon_letter = longitude > 0 && longitude < 179.99f    ? 'E'
                      : longitude > -179.99f && longitude < 0 ? 'W'
                                                              : ' ';
    const char* degree = report && city_set.plain_text_mode ? "d" : DEGREE_SIGN;
    const char* minute = report && city_set.plain_text_mode ? "m" : "'";
    int n = snprintf(out, (size_t)size, "%c%2d%s%02d%s ", lat_letter, lat.degrees, degree, lat.minutes, minute);
    // If the latitude part fails or is truncated, the text ends there.
    if (n < 0 || n >= size) return;
    if (pole) {
        if (!report) snprintf(out + n, (size_t)(size - n), "        ");
        return;
    }
    snprintf(out + n, (size_t)(size - n), "%c%3d%s%02d%s%s", lon_letter, lon.degrees, degree, lon.minutes,
             minute, report ? "" : "  ");
}

void show_point_coordinates(int index, int kind) {
    if (kind == COORDS_CLEAR) {
        mouse_cursor(0);
        vga_set_color(0);
        vga_rectangle(VGA_FILL, 184, 0, 330, 16);
        mouse_cursor(1);
        return;
    }
    if (kind == COORDS_CAPTION) {
        mouse_cursor(0);
        vga_set_color(0);
        vga_rectangle(VGA_FILL, 184, 17, 310, 30);
        vga_set_color(colours::TITLE);
        select_font_size(3);
        set_text_origin(206, 26);
        draw_text("Coordinates");
        draw_lonlat_labels();
        mouse_cursor(1);
        return;
    }
    int colour, row;
    switch (kind) {
    case COORDS_UNDER_CURSOR: colour = colours::HIGHLIGHT; row = 1; break;
    case COORDS_HOME: colour = colours::HOME; row = 3; break;
    case COORDS_END: colour = colours::END; row = 4; break;
    case COORDS_HOME_HIGHLIGHT: colour = colours::HIGHLIGHT; row = 3; break;
    default: return;
    }
    const CityRecord& c = city_entry(index);
    char text[40];
    point_coordinates_text(c.latitude, c.longitude, 0, text, sizeof text);
    mouse_cursor(0);
    vga_set_text_color(colour);
    vga_set_text_position(row, 24);
    vga_out_text(text);
    mouse_cursor(1);
    // Kinds 3 to 5 also keep the report form. End goes to texts.end; Home and the highlighted Home
    // go to texts.home; the latest of them stays in texts.report.
    if (kind > COORDS_UNDER_CURSOR) {
        point_coordinates_text(c.latitude, c.longitude, 1, texts.report, sizeof texts.report);
        strcpy(kind == COORDS_END ? texts.end : texts.home, texts.report);
    }
}

// "%3d" (or "%4d") of the whole degrees, " -0" just below zero, then the
// minutes of a 2/3 degree lattice.
static int format_readout_value(double v, int width, char* out, int size) {
    double whole = std::trunc(v);
    int n;
    // Values between -1 and 0 truncate to 0, so the sign is kept by writing the text "-0".
    if (v > -1 && v < 0) n = snprintf(out, (size_t)size, "%*s", width, "-0");
    else n = snprintf(out, (size_t)size, "%*d", width, (int)whole);
    if (n < 0 || n >= size) return size;
    double f = std::fabs(v - whole);
    // The fraction is snapped, not rounded: 0.1 reads 20 and 0.6 reads 40.
    const char* minutes = f == 0 ? "00" : f < 0.5 ? "20" : "40";
    int m = snprintf(out + n, (size_t)(size - n), "%s%s", DEGREE_SIGN, minutes);
    return m < 0 ? size : n + m;
}

int mouse_readout_text(int x, int y, char* out, int size) {
    if (x < MAP_LEFT || x > MAP_RIGHT || y < MAP_TOP || y > MAP_BOTTOM) {
        snprintf(out, (size_t)size, "    Off of Map    ");
        return 23;
    }
    double lat, lon;
    pixel_to_degrees(x, y, &lat, &lon);
    int n = format_readout_value(lat, 3, out, size);
    // Each overflow check still returns 24 and leaves whatever text fitted.
    if (n + 2 >= size) return 24;
    n += snprintf(out + n, (size_t)(size - n), "' ");
    if (n >= size) return 24;
    n += format_readout_value(lon, 4, out + n, size - n);
    if (n < size) snprintf(out + n, (size_t)(size - n), "'  ");
    return 24;
}

int update_mouse_readout(int x, int y) {
    if (x == shown_x && y == shown_y) return 0;
    shown_x = x;
    shown_y = y;
    char text[40];
    int column = mouse_readout_text(x, y, text, sizeof text);
    mouse_cursor(0);
    // Colour 1 is used for the off-map notice and 2 for coordinates.
    vga_set_text_color(column == 23 ? 1 : 2);
    vga_set_text_position(1, column);
    vga_out_text(text);
    mouse_cursor(1);
    return 1;
}

void forget_mouse_readout() {
    shown_x = -1;
    shown_y = -1;
}

// Overlays on the map: the grid switch, latitude/longitude lines, the
// time-zone strip, city name labels, the scale, distance units and the
// NumLock mark.
#pragma once

#include "state/modes.h"
#include "state/overlays.h"


// The Grid box: ignored while the latitude/longitude lines are shown;
// otherwise flips overlays.grid_on, shows it by palette (entries 8 and 9), and
// redraws the box's light and label.
void toggle_grid();

// City name labels. Slots hold the map under the Home, End and third label.
enum { LABEL_HOME = 0, LABEL_END = 1, LABEL_THIRD = 2 };
// Writes city index's name beside its dot, starting from the preferred
// position (1 right-below, 2 right-above, 3 left-below, 4 left-above), in
// the given colour; returns the position used. The map under it is kept in
// the Home slot for colour 10, the End slot for 11, else the third slot.
// The position is remembered in the city's entry while names are shown.
int place_city_label(int index, int preferred, int colour);
// The same in a given slot; remember_place keeps the position in the entry.
int place_city_label_in(int slot, int index, int preferred, int colour, bool remember_place);
// Puts back the map under a slot's label (nothing when none is kept).
void remove_city_label(int slot);
// The label in the slot stays on the map: its background is forgotten.
void keep_city_label(int slot);

void show_zone_strip(int kind);   // 0 hidden, 1 labels, 2 blank strip
// A press on the SCALE button places the bar where the button is released;
// any other point places it there directly.
void place_scale(int x, int y);
// Stores the unit, says so on the prompt row, and redraws the milepost
// unit, the read-out arrow and the scale bar.
void set_distance_unit(int unit);
// "Scale, EquiDist radii, ... to be shown in: Mi." on the prompt row.
void show_unit_message();
// The arrow beside the distance read-out of the active unit.
void show_unit_arrow();
// The Write names icon: off, or on in the state of overlays.names_shown.
void draw_names_overlay(int on);
void show_numlock_indicator();

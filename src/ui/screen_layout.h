// The working screen: every box, icon and label at its fixed place. Each
// element has its own draw function taking its state; each hides the mouse
// cursor while drawing and shows it again only if it was shown.
#pragma once
#include "state/controls.h"
#include "state/modes.h"

// Toggle row: the four boxes above the map with their lights.
void draw_toggle_row();
// One light of the toggle row: code 1 Cities, 2 Grid, 4 Antipode.
void draw_toggle_light(int code, int on);

// Mode panel under the map: the four mode boxes with the labels of the
// current flags, and the SCROLL box.
void draw_mode_panel();
// One label in the given state: kind 0 CitiesOnly/AllSurface (flag =
// modes.cities_only), 1 ShortWay/GreatCircle (modes.great_circle_mode), 2 Pt-to-Pt/
// Pt/Heading (modes.heading_mode), 3 PATH/EquiDist (modes.equidist_mode), 4 the SCROLL
// box (flag = modes.cities_only; shows Drum or Window from modes.drum_scroll).
void draw_mode_box_label(int kind, int flag);
// "Modes" and "Options" over the mode boxes; colour 6 hides them on the ice.
void draw_modes_brackets(int colour);

// Bottom band.
void draw_speed_label();               // label and the bar for controls.mouse_speed
void draw_speed_indicator(int level);  // the bar alone, level 0..5
void draw_note_counter(int colour);    // the OneLine note number + 1
void draw_help_icon(int fill, int circle);
void draw_city_file_icon();
void draw_multipath_icon(int on);
void draw_sealanes_icon(int active);
void draw_air_file_icon(int active);
void draw_air_file_unit();             // the unit on the milepost, from modes.distance_unit
void draw_data_icon(int on);

// Home and End names above the map (cleared when not chosen).
void draw_home_end_names();

// Right column and STOP.
void draw_stop_sign();
void draw_topten_icon(int on);
void draw_olympics_icon();
void draw_olympics_icon_pressed();
void draw_scale_icon(int on);
void draw_clear_map_icon();

// Left column.
void draw_zones_icon(int on);          // with the 12/24-hour bar of modes.zones_24h
void draw_latlong_icon(int state);     // 0 unavailable (AllSurface), 1 normal, 2 active
void draw_write_names_icon(int on);
void draw_f10_icon(int border_colour);
void draw_window_arrows(int colour);   // 2 usable, 0 not

// Pictures inside the icons of the working screen: drawn over the icon's
// fill, never outside its frame. The caller has hidden the mouse cursor.
#pragma once

void art_clock_face(int face, int hands);         // zones icon, (5, 105)-(46, 138)
void art_latlong_cross(int lines, int dot);       // Lat/Long icon, (5, 145)-(46, 178)
void art_name_label(int text);                    // Write names icon, above its panel
void art_piano_keys();                            // F10 icon, in (9, 228)-(42, 242)
void art_house();                                 // city-file icon, (185, 427)-(217, 458)
void art_globe(int active);                       // air-file icon, left part
void art_ruler(int colour);                       // scale icon, under its label
void art_small_map();                             // clear-map icon, in (599, 107)-(631, 127)

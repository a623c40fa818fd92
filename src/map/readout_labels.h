// Captions of the read-out area above the map.
#pragma once

extern int distance_caption_colour;   // text colour of "Distance:"

void draw_readout_labels();

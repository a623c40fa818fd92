// Captions of the read-out area above the map.
#pragma once


void draw_readout_labels();

// The COLORS button of the right-hand panel.
#pragma once
#include "ui/save_under.h"

// The 80x13 image under the scale bar; allocated when the button is first drawn.
extern SaveBuffer scale_bar_image;

void draw_colors_button();

// The COLORS button of the right-hand panel.
#pragma once
#include "ui/save_under.h"

void draw_colors_button();

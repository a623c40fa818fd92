// What start-up and the title screen share: the text screen the program
// started on, captured by the title and put back on the way out.
#pragma once
#include "ui/text_page.h"

TextPage* start_text_screen();
// Back to the text page the program started on.
void restore_saved_page();

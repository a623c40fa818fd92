// Printing report files.
#pragma once

void toggle_formfeed();

// Printing report files, the printer warning strip, the palette tint that
// marks a report in progress, and the automatic-formfeed option.
#pragma once

// 1: a printout ends with a formfeed, 0: two line feeds.
int automatic_formfeed();
void set_automatic_formfeed(int on);

enum { PRINT_NOT_READY = -1, PRINT_NO_FILE = 1 };

// Sends a text file to the printer. Returns PRINT_NOT_READY (the warning
// strip was shown: the printer was not ready, or the job failed on its way),
// PRINT_NO_FILE (it beeped), or the key pressed at "<AnyKey> to resume.".
int print_file(const char* name);
// The warning strip on the prompt line, until a key is pressed.
void printer_caution();
// The same strip with other advice.
void printer_warning(const char* advice);
// The land and ocean tint while a report is written or printed; on/off
// calls come in pairs and a repeated call changes nothing.
void busy_tint(int on);
// The <F> command.
void toggle_formfeed();

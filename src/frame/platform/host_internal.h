// Between the layer and its hosts.
#pragma once

// Closes the host; may replace the status the process ends with.
void host_shutdown(int& status);
bool host_echo_enabled();
// Queues a tone (hz_to != hz_from glides) on the audio device, if any.
void host_play_tone(int hz_from, int hz_to, int ms);
void host_mark_sdl_active();
// Headless with a script file (echoes console text to standard output).
int host_start_script_mode(const char* path);
// Notes once on standard error that a setting's value was not understood
// and what is used instead.
void setting_note(const char* name, const char* value, const char* instead);

// Between the layer and its hosts.
#pragma once

// Closes the host; may replace the status the process ends with.
void host_shutdown(int& status);
bool host_is_headless();
bool host_echo_enabled();
// Queues a tone (hz_to != hz_from glides) on the audio device, if any.
void host_play_tone(int hz_from, int hz_to, int ms);

// What a host gives the layer; chosen once: the headless host runs until
// another one installs itself.
struct HostOps {
    void (*poll)(bool idle);   // idle: the program only waits
    long long (*time_of_day_us)();
    long long (*monotonic_us)();
    long long (*stopped_us)();
    void (*date)(int* year, int* month, int* day, int* day_of_week);
    void (*play_tone)(int hz_from, int hz_to, int ms);
    void (*shutdown)();
};
extern const HostOps headless_host;
// The computer's clock and calendar, for the hosts that run in real time.
long long wall_time_of_day_us();
void wall_date(int* year, int* month, int* day, int* day_of_week);
void host_install(const HostOps* host);
// Headless with a script file (echoes console text to standard output).
int host_start_script_mode(const char* path);
// Headless without a script, for a run that only prints (echoes console
// text to standard output).
void host_start_terminal_mode();
// Notes once on standard error that a setting's value was not understood
// and what is used instead.
void setting_note(const char* name, const char* value, const char* instead);

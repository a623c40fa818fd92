// Read-outs about the active set: its status fields in the bottom panel
// and a city's nation and description on the prompt line.
#pragma once

// City count, described count and set name in the bottom panel.
void show_set_status();
// flag 0 removes a shown note; otherwise shows the note of city index.
void show_city_note(int flag, int index);
// A city's note is on the prompt line.
bool city_note_up();

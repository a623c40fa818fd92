// The game's set-up dialogs: menu, erase prompt, player's name, sound and
// target mode, and the practice banner and prep instructions.
#pragma once

// 1 to play (Games or Practice, in game_state.practice), 0 to leave.
int game_menu();
// Asks and, on YES, clears the map.
void erase_map_prompt();
// The YES/NO dialog; YES edits the name.
void ask_player_name();
// The name field with its box at (a, b).
void edit_player_name(int a, int b);
// Sets game_state.sound_on.
void sound_prompt();
// 1 when a mode was chosen, 0 when cancelled.
int choose_target_mode();
void show_practice_banner();
void show_prep_instructions();
// The player's name centred on text row 1 in the given text colour.
void write_player_name(int colour);
// The "too few cities" box; waits for a key.
void too_few_cities_message();
// The start animation of the Olympics icon (leaves the cursor hidden).
void olympics_icon_animation();

// Allocates the game's save-under buffers at its first use: the dialog
// buffer for (160, 204)-(480, 265), the shared buffer of the menu, prompts
// and caveat box, and the clue area.
void allocate_game_buffers();

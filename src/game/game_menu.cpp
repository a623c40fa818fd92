#include "game/game_menu.h"

int game_menu() { return 0; }
void erase_map_prompt() {}
void ask_player_name() {}
void edit_player_name(int, int) {}
void sound_prompt() {}
int choose_target_mode() { return 0; }
void show_practice_banner() {}
void show_prep_instructions() {}
void write_player_name(int) {}
void too_few_cities_message() {}
void olympics_icon_animation() {}

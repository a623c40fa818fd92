#include "game/scoring.h"

GameScore game_score = {0, 0, 0, 0.0f, 0, NO_RECORD_TIME, 0, 1, NO_RECORD_TIME, 0};
const char award_names[6][7] = {"      ", "GOLD  ", "SILVER", "BRONZE", "IRON  ", "SCROLL"};

int fault_class_of(int) { return 0; }
int award_of(int, int) { return 0; }
void scoring_game_start() {}
void record_round_time(int) {}
void score_game(int) {}
void time_fault_graph() {}
void round_chart() {}
void round_chart_close() {}
void show_game_targets() {}
void missed_scroll_text(char* out) { out[0] = 0; }
void world_class_badge(int) {}

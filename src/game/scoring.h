// Scoring of a Game: fault class, award, records of the run, the time/fault
// graph, the per-round chart and the end-of-game sequence.
#pragma once

enum AwardLevel { AWARD_NONE = 0, AWARD_SCROLL, AWARD_IRON, AWARD_BRONZE, AWARD_SILVER, AWARD_GOLD };

enum { NO_RECORD_TIME = 9999 };   // best_round_time / best_tick_sum before any

struct GameScore {
    int fault_class;            // 0, 1, 2, 3 (3-4 faults), 4 (5-6), 5 (7+)
    int award;                  // AwardLevel
    float difficulty;           // ln(ln(target_spread))
    int graph_x;                // round(total_time * 0.18)
    int best_round_time;        // run: fastest Games round, hundredths
    int record_flag;            // 0, 1 tied, 2 new best round
    int first_record_pending;   // run: until the first round chart is drawn
    int best_tick_sum;          // run: lowest tick_sum of a Game
    int topten_entered;         // the last Top Ten attempt made an entry
};

extern GameScore game_score;

// Indexed 6 - award; index 0 is six blanks.
extern const char award_names[6][7];

// The spread between targets is game_state.target_spread.

// Fault class and award of a total (hundredths) and fault count; the award
// before the medal-eligibility rule.
int fault_class_of(int faults);
int award_of(int total_time, int total_faults);
// ln(ln(spread)); below 1.6 (a spread of 141 pixels or less) the graph
// remarks on the difficulty.
float difficulty_of(int spread);

// At the start of a Game: clears the record flag.
void scoring_game_start();
// After each Games round (round time in hundredths).
void record_round_time(int round_time);

// The end-of-game sequence of a Game; rounds_completed is 12 when it ran to
// the end.
void score_game(int rounds_completed);
// The graph across the top; ends with the round chart and the results dialog.
void time_fault_graph();
// The "Seconds" chart of the rounds at the bottom left.
void round_chart();
// Puts back the area under the round chart.
void round_chart_close();
// Silver and gold: the targets of the game named and marked on the map.
void show_game_targets();
// The "Missed Scroll by: " sentence into out (at least 64 bytes).
void missed_scroll_text(char* out);
// The WORLD CLASS badge; gold 1, silver 0.
void world_class_badge(int gold);

// Drawing each round's target city, and retiring a game's targets.
#pragma once

// Seeds the generator from the DOS clock at game start.
void seed_targets();
// The target of the round about to be played (uses rounds_to_go and
// target_mode); -1 when there is no candidate at all.
int pick_target();
// After a game not abandoned: this game's targets are skipped next game.
void retire_targets();
// Generator with values 0..32767.
void target_srand(unsigned seed);
int target_rand();

// The Olympics: the timed city-locating game.
#pragma once

void run_olympics();

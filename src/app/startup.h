// Program entry and exit: command line, title screen, shutdown.
#pragma once

enum { PARSE_CONTINUE = 0 };
// Reads the first argument. Returns PARSE_CONTINUE, or the exit status when
// the argument asks the program to stop (after printing its message).
int parse_command_line(int argc, char** argv);
int show_title_screen();
void closing_curtain();
int shortway_main(int argc, char** argv);
// The text screen and border as they were at start, once start-up kept them.
void put_back_start_screen();

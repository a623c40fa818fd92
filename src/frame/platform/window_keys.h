// The window host's keys as PC keys (US layout).
#pragma once
#include <SDL.h>

#include "frame/platform/key_names.h"

// The PC key a window key event names; false when none.
bool translate_key(const SDL_KeyboardEvent& e, KeySpec* k);
// Shift, Ctrl, Alt, the logo keys and the lock keys.
bool is_modifier(SDL_Keycode sym);

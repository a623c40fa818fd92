// The clue box: a three-line help text in a framed box at (119, 280)-(320, 329),
// closed by a key, a mouse button or a held Shift, Ctrl or Alt.
#pragma once

// The clues, by what they explain.
enum Clue {
    CLUE_CITY_LIGHTS = 0,        // top toggles
    CLUE_GRID = 1,
    CLUE_SET_GMT = 2,
    CLUE_ANTIPODE = 3,
    CLUE_HEADING_MODE = 4,       // mode boxes: Pt-to-Pt / Pt/Heading
    CLUE_EQUIDIST_MODE = 5,      // PATH / EquiDist
    CLUE_SELECTION_MODE = 6,     // CitiesOnly / AllSurface
    CLUE_GREAT_CIRCLE_MODE = 7,  // ShortWay / GreatCircle
    CLUE_GMT_SETTER = 8,
    CLUE_CITY_WINDOW = 9,
    CLUE_MAIN_SCREEN = 10,       // the rest of the main screen
    CLUE_HEADING_DIAL = 11,
    CLUE_RADIUS_PANEL = 12,
    CLUE_ERASE_SAVE = 13,
    CLUE_HEADING_KEYS = 14,
    CLUE_RADIUS_KEYS = 15,
    CLUE_SCROLL_BOX = 16,
    CLUE_SCROLL_ARROWS = 17,
    CLUE_STOP = 18,
    CLUE_ONELINE_ICON = 19,
    CLUE_ONELINE_VIEWER = 20,
    CLUE_CTY_ICON = 21,
    CLUE_DISTFILE_REFUSED = 22,
    CLUE_MOUSE_BUTTONS = 23,
    CLUE_REDRAW_ICON = 24,
    CLUE_MOUSE_SPEED = 25,
    CLUE_MULTIPATH_ICON = 26,
    CLUE_MULTIPATH_REFUSED = 27,
    CLUE_MULTIPATH_END = 28,
    CLUE_SEALANES_ICON = 29,
    CLUE_DATA_BOX = 30,
    CLUE_AIR_PRINT = 31,
    CLUE_AIR_MENU = 32,
    CLUE_DATA_ICON = 33,
    CLUE_NAMES_ICON = 34,
    CLUE_KEYS_ICON = 35,
    CLUE_ZONES_ICON = 36,
    CLUE_LATLONG_ICON = 37,
    CLUE_DISTFILE_ICON = 38,
    CLUE_SCALE_ICON = 39,
    CLUE_SURFACE_ICON = 40,
    CLUE_OLYMPICS_ICON = 41,
    CLUE_GAME_EXAMPLE = 42,      // the example target of the target-mode dialog
    CLUE_GAME_READY = 43,
    CLUE_GAME_MENU = 44,
    CLUE_GAME_CLEAR_MAP = 45,
    CLUE_CTY_CHOOSER = 46,
    CLUE_GAME_RESULTS = 47,
    CLUE_PLAYER_NAME = 48,
    CLUE_NAME_ENTRY = 49,
    CLUE_GAME_SOUND = 50,
    CLUE_CLOCK = 51,
    CLUE_TOPTEN_ICON = 52,
    CLUE_RIGHT_BUTTON = 53,      // how to get a clue, from the command loop
};

// Shows clue n (0-53); (x, y) is where the mouse goes back afterwards.
// CLUE_GAME_EXAMPLE returns with the box still up (the caller saved the area).
void show_clue(int n, int x, int y);
// The same at the mouse pointer.
void show_clue_at_pointer(int n);

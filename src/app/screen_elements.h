// The screen elements of the working screen in one table: where a left
// press reaches each one, where a right press shows its clue, the key that
// does the same as a click, and what the command loop runs for it.
#pragma once

#include <span>

constexpr int NO_CLUE = -1;

// A rectangle of the screen, bounds inclusive; x1 > x2 is empty.
struct ElementArea {
    int x1, y1, x2, y2;
    bool contains(int x, int y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
    bool empty() const { return x1 > x2 || y1 > y2; }
    // The area grown by d pixels on every side.
    ElementArea grown(int d) const { return {x1 - d, y1 - d, x2 + d, y2 + d}; }
};
constexpr ElementArea NO_AREA = {0, 0, -1, -1};

// How the press reaches an element, and what a lookup asks for.
enum class ElementUse {
    CLICK,   // a left click runs the first of these that holds the point,
    ICON,    // then every one of these that holds it, in table order;
    HELD,    // while the left button is held (the window arrows)
    CLUE,    // right press: the first clue area that holds the point
};

// When an area answers.
enum class ElementWhen { ALWAYS, CITIES_ONLY, NOT_MULTIPATH };

// The modes the lookup depends on.
struct ScreenModes {
    bool cities_only;
    bool multipath;
};

enum class ElementAction {
    NONE,
    SPEED_DOWN, SPEED_UP,
    CLEAR_STRIP,                 // the blank area under the F10 icon
    TOGGLE,                      // toggle box `box` (TOGGLE_NONE: nothing)
    CITY_WINDOW,                 // a city of the window
    SELECT_POINT,                // a city or a point of the map
    SEA_LANE, SCALE, TOP_TEN, ZONES, LATLONG, NAMES, KEY_LABELS, NOTES, COLOURS,
    OLYMPICS, AIR_FILE, CLOCK, CITY_FILE, MULTIPATH, CLEAR_MAP, DATA, STOP,
    SCROLL_LEFT, SCROLL_UP, SCROLL_DOWN, SCROLL_RIGHT,
};

struct ScreenElement {
    const char* name;
    ElementUse press;               // how a left press reaches it; CLUE: it takes none
    ElementArea click;       // where a left press reaches it
    ElementWhen click_when;
    ElementArea clue_area;   // where a right press shows its clue
    int clue;                // NO_CLUE: a right press there shows nothing
    ElementWhen clue_when;
    ElementAction action;
    int box;                 // the toggle box of ElementAction::TOGGLE
    int key;                 // the letter that does the same as a click, or 0
};

std::span<const ScreenElement> screen_elements();

// The first element after `after` (from the start when null) that answers
// use at (x, y) in these modes; null when none does. For ElementUse::CLICK and
// ElementUse::CLUE the table always has one.
const ScreenElement* element_at(int x, int y, ElementUse use, ScreenModes modes, const ScreenElement* after = nullptr);
// The toggle box element of a letter key (upper case), or null.
const ScreenElement* element_for_key(int key);

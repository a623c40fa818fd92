/*
 * Holds the working screen's elements in one ordered table and answers which element a press at a
 * point, or a letter key, reaches. element_at walks the table from the start, or from just after
 * an earlier match, and returns the first row that answers; answers decides the fit from the row's
 * press kind, area and mode condition, with holds testing that condition against the passed
 * ScreenModes. The last row, "map", covers the whole screen for both left clicks and clues, so
 * CLICK and CLUE lookups from the start always return a row, while ICON and HELD lookups can
 * return null. element_for_key scans the same table by key letter.
 */
#include "app/screen_elements.h"

#include "app/toggle_boxes.h"
#include "ui/clue_box.h"

namespace {

using A = ElementAction;
// Short aliases keep each table row on one line.
constexpr ElementUse CLICK = ElementUse::CLICK;
constexpr ElementUse ICON = ElementUse::ICON;
constexpr ElementUse HELD = ElementUse::HELD;
constexpr ElementUse CLUE = ElementUse::CLUE;
constexpr ElementWhen ALWAYS = ElementWhen::ALWAYS;
// CITIES rows answer only in Cities-only mode, NOT_MP rows only outside MultiPath.
constexpr ElementWhen CITIES = ElementWhen::CITIES_ONLY;
constexpr ElementWhen NOT_MP = ElementWhen::NOT_MULTIPATH;
// The whole 640 by 480 screen, bounds inclusive; the last row uses it for both areas, so it
// catches any point no earlier row took.
constexpr ElementArea SCREEN = {0, 0, 639, 479};

// Order matters where areas overlap: a click runs the first CLICK element
// that holds the point, a right press shows the first clue area's clue. The
// toggle boxes lie inside the two bands, every element inside SCREEN.
// clang-format off
const ScreenElement elements[] = {
    // name                   press  click area              when    clue area               clue                    when    action             box                   key
    {"mouse speed down",      CLICK, {71, 424, 99, 451},     ALWAYS, NO_AREA,                NO_CLUE,                ALWAYS, A::SPEED_DOWN,     TOGGLE_NONE,          0},
    {"mouse speed up",        CLICK, {117, 424, 145, 451},   ALWAYS, NO_AREA,                NO_CLUE,                ALWAYS, A::SPEED_UP,       TOGGLE_NONE,          0},
    {"blank under F10",       CLICK, {0, 261, 49, 294},      ALWAYS, NO_AREA,                NO_CLUE,                ALWAYS, A::CLEAR_STRIP,    TOGGLE_NONE,          0},
    {"Cities",                CLICK, {50, 79, 150, 96},      ALWAYS, {51, 80, 149, 95},      CLUE_CITY_LIGHTS,       ALWAYS, A::TOGGLE,         TOGGLE_CITIES,        'C'},
    {"Grid",                  CLICK, {197, 79, 297, 96},     ALWAYS, {198, 80, 296, 95},     CLUE_GRID,              ALWAYS, A::TOGGLE,         TOGGLE_GRID,          'G'},
    {"Set GMT",               CLICK, {344, 79, 444, 96},     ALWAYS, {345, 80, 443, 95},     CLUE_SET_GMT,           ALWAYS, A::TOGGLE,         TOGGLE_SET_GMT,       'T'},
    {"Antipode",              CLICK, {491, 79, 591, 96},     ALWAYS, {492, 80, 590, 95},     CLUE_ANTIPODE,          ALWAYS, A::TOGGLE,         TOGGLE_ANTIPODE,      'A'},
    {"Pt-to-Pt/Pt/Heading",   CLICK, {185, 383, 277, 412},   ALWAYS, {185, 383, 277, 412},   CLUE_HEADING_MODE,      ALWAYS, A::TOGGLE,         TOGGLE_HEADING,       'P'},
    {"PATH/EquiDist",         CLICK, {289, 383, 381, 412},   ALWAYS, {289, 383, 381, 412},   CLUE_EQUIDIST_MODE,     ALWAYS, A::TOGGLE,         TOGGLE_EQUIDIST,      'E'},
    {"CitiesOnly/AllSurface", CLICK, {393, 383, 485, 412},   ALWAYS, {393, 383, 485, 412},   CLUE_SELECTION_MODE,    ALWAYS, A::TOGGLE,         TOGGLE_SURFACE,       'S'},
    {"ShortWay/GreatCircle",  CLICK, {497, 383, 589, 412},   ALWAYS, {497, 383, 589, 412},   CLUE_GREAT_CIRCLE_MODE, ALWAYS, A::TOGGLE,         TOGGLE_GREAT_CIRCLE,  'R'},
    // the box's left end (x below 61) is outside the band below the map and takes no click
    {"SCROLL",                CLICK, {61, 398, 138, 414},    CITIES, {34, 398, 138, 414},    CLUE_SCROLL_BOX,        ALWAYS, A::TOGGLE,         TOGGLE_SCROLL,        0},
    // a click in the bands outside the boxes only waits for the release
    {"band above the map",    CLICK, {0, 0, 639, 99},        ALWAYS, {0, 80, 639, 95},       NO_CLUE,                ALWAYS, A::TOGGLE,         TOGGLE_NONE,          0},
    {"band below the map",    CLICK, {61, 381, 639, 479},    ALWAYS, {147, 383, 589, 412},   NO_CLUE,                ALWAYS, A::TOGGLE,         TOGGLE_NONE,          0},
    {"city window",           CLICK, {33, 305, 143, 383},    CITIES, {35, 298, 139, 389},    CLUE_CITY_WINDOW,       CITIES, A::CITY_WINDOW,    TOGGLE_NONE,          0},
    {"mouse speed",           CLUE,  NO_AREA,                ALWAYS, {79, 427, 149, 452},    CLUE_MOUSE_SPEED,       ALWAYS, A::NONE,           TOGGLE_NONE,          0},
    {"window arrows",         CLUE,  NO_AREA,                ALWAYS, {0, 289, 25, 399},      CLUE_SCROLL_ARROWS,     ALWAYS, A::NONE,           TOGGLE_NONE,          0},
    {"SeaLanes",              ICON,  {393, 432, 427, 455},   ALWAYS, {393, 432, 427, 454},   CLUE_SEALANES_ICON,     ALWAYS, A::SEA_LANE,       TOGGLE_NONE,          0},
    {"scale",                 ICON,  {596, 134, 634, 157},   ALWAYS, {596, 134, 634, 157},   CLUE_SCALE_ICON,        ALWAYS, A::SCALE,          TOGGLE_NONE,          0},
    {"Top Ten",               ICON,  {596, 228, 634, 250},   ALWAYS, {596, 228, 634, 250},   CLUE_TOPTEN_ICON,       ALWAYS, A::TOP_TEN,        TOGGLE_NONE,          0},
    {"time zones",            ICON,  {6, 106, 47, 137},      ALWAYS, {0, 106, 45, 137},      CLUE_ZONES_ICON,        ALWAYS, A::ZONES,          TOGGLE_NONE,          0},
    {"Lat/Long lines",        ICON,  {6, 146, 45, 177},      CITIES, {0, 146, 45, 177},      CLUE_LATLONG_ICON,      ALWAYS, A::LATLONG,        TOGGLE_NONE,          0},
    {"write names",           ICON,  {6, 186, 42, 217},      ALWAYS, {0, 186, 45, 217},      CLUE_NAMES_ICON,        ALWAYS, A::NAMES,          TOGGLE_NONE,          0},
    {"F10 key labels",        ICON,  {6, 226, 42, 257},      ALWAYS, {0, 225, 45, 258},      CLUE_KEYS_ICON,         ALWAYS, A::KEY_LABELS,     TOGGLE_NONE,          0},
    {"notes",                 ICON,  {33, 427, 64, 458},     ALWAYS, {34, 427, 64, 458},     CLUE_ONELINE_ICON,      ALWAYS, A::NOTES,          TOGGLE_NONE,          0},
    {"colours",               ICON,  {596, 169, 634, 186},   ALWAYS, {596, 169, 634, 186},   CLUE_SURFACE_ICON,      ALWAYS, A::COLOURS,        TOGGLE_NONE,          0},
    {"Olympics",              ICON,  {596, 196, 634, 218},   NOT_MP, {596, 196, 634, 218},   CLUE_OLYMPICS_ICON,     ALWAYS, A::OLYMPICS,       TOGGLE_NONE,          0},
    {"air file",              ICON,  {498, 432, 540, 454},   ALWAYS, {498, 432, 536, 455},   CLUE_DISTFILE_ICON,     ALWAYS, A::AIR_FILE,       TOGGLE_NONE,          0},
    {"clock",                 ICON,  {543, 437, 589, 449},   ALWAYS, {543, 437, 589, 449},   CLUE_CLOCK,             ALWAYS, A::CLOCK,          TOGGLE_NONE,          0},
    {"city file",             ICON,  {186, 428, 216, 457},   ALWAYS, {185, 428, 215, 458},   CLUE_CTY_ICON,          ALWAYS, A::CITY_FILE,      TOGGLE_NONE,          0},
    {"MultiPath",             ICON,  {289, 432, 310, 453},   ALWAYS, {288, 431, 311, 454},   CLUE_MULTIPATH_ICON,    ALWAYS, A::MULTIPATH,      TOGGLE_NONE,          0},
    {"clear map",             ICON,  {598, 106, 632, 128},   ALWAYS, {596, 106, 634, 123},   CLUE_REDRAW_ICON,       ALWAYS, A::CLEAR_MAP,      TOGGLE_NONE,          0},
    {"DATA",                  ICON,  {600, 431, 624, 454},   ALWAYS, {599, 430, 626, 455},   CLUE_DATA_ICON,         ALWAYS, A::DATA,           TOGGLE_NONE,          0},
    // the mode boxes' band answers first where the two clue areas meet
    {"STOP",                  ICON,  {600, 383, 629, 412},   ALWAYS, {311, 382, 630, 413},   CLUE_STOP,              ALWAYS, A::STOP,           TOGGLE_NONE,          0},
    {"window arrow left",     HELD,  {0, 297, 25, 317},      CITIES, NO_AREA,                NO_CLUE,                ALWAYS, A::SCROLL_LEFT,    TOGGLE_NONE,          0},
    {"window arrow up",       HELD,  {0, 323, 25, 337},      CITIES, NO_AREA,                NO_CLUE,                ALWAYS, A::SCROLL_UP,      TOGGLE_NONE,          0},
    {"window arrow down",     HELD,  {0, 348, 25, 362},      CITIES, NO_AREA,                NO_CLUE,                ALWAYS, A::SCROLL_DOWN,    TOGGLE_NONE,          0},
    {"window arrow right",    HELD,  {0, 368, 25, 388},      CITIES, NO_AREA,                NO_CLUE,                ALWAYS, A::SCROLL_RIGHT,   TOGGLE_NONE,          0},
    // whatever no other element holds
    {"map",                   CLICK, SCREEN,                 ALWAYS, SCREEN,                 CLUE_MAIN_SCREEN,       ALWAYS, A::SELECT_POINT,   TOGGLE_NONE,          0},
};
// clang-format on

bool holds(ElementWhen when, ScreenModes modes) {
    // Maps a row's condition to the current modes: SCROLL uses CITIES_ONLY, so with cities_only
    // false a click at (100, 405) skips it and lands in the band below the map, which toggles
    // nothing.
    switch (when) {
    case ElementWhen::CITIES_ONLY:
        return modes.cities_only;
    case ElementWhen::NOT_MULTIPATH:
        return !modes.multipath;
    // ALWAYS falls through to the return below, so it holds in every mode.
    case ElementWhen::ALWAYS:
        break;
    }
    return true;
}

bool answers(const ScreenElement& e, int x, int y, ElementUse use, ScreenModes modes) {
    // A clue lookup tests only the clue area and clue_when, whatever the row's press kind; NO_AREA
    // has x1 > x2 and so contains no point.
    if (use == ElementUse::CLUE) return e.clue_area.contains(x, y) && holds(e.clue_when, modes);
    // Any other lookup needs the row's press to equal use, so a CLUE-press row never answers a
    // left press and a CLICK row never answers an ICON lookup.
    return e.press == use && e.click.contains(x, y) && holds(e.click_when, modes);
}

}  // namespace

// The table as a read-only span, in lookup order.
std::span<const ScreenElement> screen_elements() { return elements; }

// Passing the previous match as after resumes the scan on the next row, so an ICON lookup can
// reach each icon holding the point in table order.
const ScreenElement* element_at(int x, int y, ElementUse use, ScreenModes modes, const ScreenElement* after) {
    const ScreenElement* end = elements + std::size(elements);
    // Example: a CLICK at (100, 90) passes the speed and F10 rows, whose areas miss it, and stops
    // at Cities; at (20, 90) no box holds it and the band above the map answers. A right press at
    // (100, 90) skips the three NO_AREA clue rows and finds CLUE_CITY_LIGHTS.
    for (const ScreenElement* e = after ? after + 1 : elements; e < end; e++)
        if (answers(*e, x, y, use, modes)) return e;
    // Because the map row answers every CLICK and CLUE lookup that reaches it, null comes only
    // from ICON or HELD lookups or from a scan begun after a match.
    return nullptr;
}

const ScreenElement* element_for_key(int key) {
    // Rows without a key carry 0, so without this test a 0 would return the first of them, mouse
    // speed down.
    if (key == 0) return nullptr;
    // The comparison is exact, so a lower-case letter finds nothing; the table's keys are distinct
    // upper-case letters, so at most one row matches.
    for (const ScreenElement& e : elements)
        if (e.key == key) return &e;
    return nullptr;
}

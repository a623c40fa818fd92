// Right-click clues and left-click boxes by screen position.
#include <gtest/gtest.h>

#include "app/hotspots.h"
#include "state/modes.h"

namespace {

// One screen position, the code expected there, and a label for the failure message.
struct Probe {
    int x, y, expected;
    const char* what;
};

// cities_only is set because the city-window area gives clue 9 only in that mode. Clue 10 covers
// the map and any screen part with no element of its own, while NO_CLUE marks the gaps inside a
// row of boxes. Each edge probe pins one border: for example, Cities covers x 51 to 149 and rows
// 80 to 95.
TEST(Hotspots, ClueForEveryElementAndEdge) {
    cities_only = 1;
    const Probe probes[] = {
        {100, 88, 0, "Cities box"},
        {220, 88, 1, "Grid label"},
        {400, 88, 2, "Set GMT box"},
        {560, 88, 3, "Antipode box"},
        {170, 88, NO_CLUE, "gap between Cities and Grid"},
        {150, 88, NO_CLUE, "Cities right edge is exclusive"},
        {51, 88, 0, "just inside Cities"},
        {50, 88, NO_CLUE, "Cities left edge"},
        {590, 88, 3, "Antipode right end"},
        {20, 88, NO_CLUE, "left of the toggle row, same rows"},
        {100, 80, 0, "top row is inclusive"},
        {100, 96, 10, "row 96 is below the boxes"},
        {100, 79, 10, "row 79 is above the boxes"},
        {230, 400, 4, "Pt-to-Pt box"},
        {330, 400, 5, "PATH box"},
        {440, 400, 6, "CitiesOnly box"},
        {540, 400, 7, "ShortWay box"},
        {283, 400, NO_CLUE, "gap between mode boxes"},
        {150, 400, NO_CLUE, "left of the first mode box"},
        {320, 240, 10, "map"},
        {60, 120, 10, "map corner"},
        {80, 340, 9, "city window in CitiesOnly"},
        {80, 405, 16, "SCROLL box"},
        {15, 330, 17, "window arrows"},
        {25, 289, 17, "arrows top edge"},
        {288, 440, 26, "MultiPath left edge is inclusive"},
        {312, 440, 10, "right of MultiPath"},
        {64, 440, 19, "help icon right edge is inclusive"},
        {200, 440, 21, "city-file icon"},
        {610, 110, 24, "clear-map icon"},
        {100, 440, 25, "mouse speed"},
        {615, 400, 18, "STOP"},
        {630, 400, 18, "STOP right edge is inclusive"},
        {631, 400, 10, "right of STOP"},
        {410, 432, 29, "SeaLanes top row is inclusive"},
        {410, 431, 10, "above SeaLanes"},
        {610, 440, 33, "DATA icon"},
        {20, 200, 34, "Write names icon"},
        {20, 240, 35, "F10 icon"},
        {20, 120, 36, "zones icon"},
        {20, 160, 37, "Lat/Long icon"},
        {20, 280, 10, "spare area"},
        {46, 200, 10, "right of the left column"},
        {510, 440, 38, "air-file icon"},
        {615, 140, 39, "scale icon"},
        {615, 175, 40, "colour icon"},
        {615, 205, 41, "Olympics icon"},
        {615, 250, 52, "Top Ten bottom row is inclusive"},
        {615, 251, 10, "below Top Ten"},
        {560, 445, 51, "clock read-out"},
        {320, 470, 10, "prompt line"},
    };
    // The message names the element and position, since one loop checks every probe.
    for (const Probe& p : probes)
        EXPECT_EQ(clue_for_position(p.x, p.y), p.expected) << p.what << " at " << p.x << "," << p.y;
}

// The same position, (80, 340), gives the map's clue 10 when cities_only is 0.
TEST(Hotspots, CityWindowClueFollowsSurfaceMode) {
    cities_only = 0;
    EXPECT_EQ(clue_for_position(80, 340), 10);
    cities_only = 1;
    EXPECT_EQ(clue_for_position(80, 340), 9);
}

// Click codes for the four top-row boxes (1 to 4) and the four mode boxes (5 to 8); 0 means no
// box. The Cities box includes x 50 here, where the clue table gives NO_CLUE, and the mode row
// starts at y 383.
TEST(Hotspots, ToggleBoxCodes) {
    const Probe probes[] = {
        {100, 85, 1, "Cities"},   {50, 85, 1, "Cities left edge"},  {49, 85, 0, "left of Cities"},
        {151, 85, 0, "gap"},      {297, 85, 2, "Grid right edge"},    {400, 85, 3, "Set GMT"},
        {591, 85, 4, "Antipode"}, {592, 85, 0, "right of Antipode"}, {100, 78, 0, "above the row"},
        {100, 97, 0, "below"},    {200, 400, 5, "Pt-to-Pt"},          {184, 400, 0, "mode box 1 edge"},
        {300, 383, 6, "PATH"},    {300, 382, 0, "mode row edge"},     {450, 400, 7, "CitiesOnly"},
        {589, 400, 8, "ShortWay"}, {283, 400, 0, "gap"},              {320, 240, 0, "map"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(toggle_box_code_at(p.x, p.y), p.expected) << p.what << " at " << p.x << "," << p.y;
}

}  // namespace

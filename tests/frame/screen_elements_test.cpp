// The table of screen elements: what a press at each place reaches.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "app/screen_elements.h"
#include "app/toggle_boxes.h"

namespace {

// The first field of ScreenModes is the cities-only flag, as the failure message of the click
// probes shows. ALL_MODES lists all four flag pairs, so a check that asks whether an element ever
// answers tries every pair.
constexpr ScreenModes CITIES_ONLY = {true, false};
constexpr ScreenModes ALL_SURFACE = {false, false};
const ScreenModes ALL_MODES[] = {{false, false}, {false, true}, {true, false}, {true, true}};
// The corners 639 and 479 count as the last column and row, because inside() compares with <= on
// both edges.
constexpr ElementArea SCREEN = {0, 0, 639, 479};

// The loops below walk these four lookup kinds, so every rule is checked once per kind.
const ElementUse USES[] = {ElementUse::CLICK, ElementUse::ICON, ElementUse::HELD, ElementUse::CLUE};

// Clue lookups match against clue_area. CLICK, ICON and HELD all use the one click rectangle, and
// press alone tells them apart.
const ElementArea& area_of(const ScreenElement& e, ElementUse use) { return use == ElementUse::CLUE ? e.clue_area : e.click; }
// Any element with a non-empty clue_area takes part in clue lookups, whatever its press. For the
// other kinds it takes part only in the single kind named by press, so no element can be both a
// CLICK and an ICON.
bool has(const ScreenElement& e, ElementUse use) {
    return use == ElementUse::CLUE ? !e.clue_area.empty() : e.press == use;
}
// Edges count as inside: a = {10,10,20,20} lies inside b = {0,0,20,20}, because 20 <= 20.
bool inside(const ElementArea& a, const ElementArea& b) {
    return b.x1 <= a.x1 && a.x2 <= b.x2 && b.y1 <= a.y1 && a.y2 <= b.y2;
}
// This is an inclusive overlap test, so two areas that share only one column (a.x2 == b.x1 == 50)
// count as meeting.
bool meet(const ElementArea& a, const ElementArea& b) {
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}
// Returning "nothing" for a null element lets the click expectations compare plain string lists
// even where no element answers.
std::string name(const ScreenElement* e) { return e ? e->name : "nothing"; }

// -99 means no element answered at all. It is kept apart from NO_CLUE, which means an element
// answered but carries no clue.
int clue_at(int x, int y, ScreenModes modes) {
    const ScreenElement* e = element_at(x, y, ElementUse::CLUE, modes);
    return e ? e->clue : -99;
}

// Every element that answers a left click at (x, y), in the order they run.
std::vector<std::string> clicked(int x, int y, ScreenModes modes) {
    // The first entry is the single CLICK element. Each ICON is then found by passing the one
    // before it as the last argument, so element_at carries on past it, and the loop ends on null.
    std::vector<std::string> out{name(element_at(x, y, ElementUse::CLICK, modes))};
    for (const ScreenElement* e = element_at(x, y, ElementUse::ICON, modes); e; e = element_at(x, y, ElementUse::ICON, modes, e))
        out.push_back(e->name);
    return out;
}

// These are table-wide rules: unique names, areas on the screen, a clue area wherever a clue
// number is set, and each key an uppercase TOGGLE letter that element_for_key maps back to its own
// entry.
TEST(ScreenElements, AreasLieOnTheScreenAndKeysAreTheToggleLetters) {
    std::set<std::string> names;
    std::set<int> keys;
    for (const ScreenElement& e : screen_elements()) {
        EXPECT_TRUE(names.insert(e.name).second) << "two elements named " << e.name;
        // Comparing the two bools enforces both directions. A CLUE-only element has no click area,
        // and every other element has one.
        EXPECT_EQ(e.click.empty(), e.press == ElementUse::CLUE) << e.name;
        if (!e.click.empty()) {
            EXPECT_TRUE(inside(e.click, SCREEN)) << e.name;
        }
        if (!e.clue_area.empty()) {
            EXPECT_TRUE(inside(e.clue_area, SCREEN)) << e.name;
        }
        if (e.clue != NO_CLUE) {
            EXPECT_FALSE(e.clue_area.empty()) << e.name;
        }
        if (e.key) {
            EXPECT_TRUE(std::isupper(e.key)) << e.name;
            EXPECT_EQ(e.action, ElementAction::TOGGLE) << e.name;
            EXPECT_TRUE(keys.insert(e.key).second) << "key " << (char)e.key << " twice";
            // The entries are compared by address, so the key lookup must yield the very entry the
            // table walk produced, not an equal one.
            EXPECT_EQ(element_for_key(e.key), &e);
        }
    }
    // letters[box - TOGGLE_CITIES] assumes eight contiguous box numbers in the order C, G, T, A,
    // P, E, S, R. A ninth box would index the terminating 0, find nothing and fail the ASSERT.
    const char letters[] = "CGTAPESR";
    for (int box = TOGGLE_CITIES; box <= TOGGLE_GREAT_CIRCLE; box++) {
        const ScreenElement* e = element_for_key(letters[box - TOGGLE_CITIES]);
        ASSERT_NE(e, nullptr) << letters[box - TOGGLE_CITIES];
        EXPECT_EQ(e->box, box) << e->name;
    }
    // 'Q' is not a toggle letter, and 0 is the "no key" value tested by if (e.key). Both must find
    // nothing.
    EXPECT_EQ(element_for_key('Q'), nullptr);
    EXPECT_EQ(element_for_key(0), nullptr);
}

// Where two areas of one lookup meet, only one element answers there: the
// later one must be a band or the whole screen around the earlier (it takes
// what is left), or a pair meant to share. Icons all run, so they never meet.
TEST(ScreenElements, OverlapsAreOnlyTheIntendedOnes) {
    // The pairs are ordered as (earlier, later) in the table, because the lookup below builds
    // {a.name, b.name} with i < j. Swapping two shared elements in the table would make the set
    // miss them.
    const std::set<std::pair<std::string, std::string>> shared = {
        {"band below the map", "city window"},   // the window's last rows take the band's click
        {"PATH/EquiDist", "STOP"},               // STOP's clue area reaches under the mode boxes
        {"band below the map", "STOP"},
    };
    const auto all = screen_elements();
    for (ElementUse use : USES)
        for (size_t i = 0; i < all.size(); i++)
            for (size_t j = i + 1; j < all.size(); j++) {
                const ScreenElement &a = all[i], &b = all[j];
                // Pairs are judged separately for each kind. Two elements whose clue areas meet
                // but whose click areas do not are only checked under CLUE.
                if (!has(a, use) || !has(b, use) || !meet(area_of(a, use), area_of(b, use))) continue;
                // clicked() fires every ICON found at a point, so two icons that meet would both
                // run on one press.
                if (use == ElementUse::ICON) {
                    ADD_FAILURE() << "icons " << a.name << " and " << b.name << " meet";
                    continue;
                }
                // The allowed case is the earlier entry lying wholly inside the later one. The
                // test treats the earlier entry as the winner, so the later one only fills the
                // space around it.
                bool background = inside(area_of(a, use), area_of(b, use));
                EXPECT_TRUE(background || shared.count({a.name, b.name}))
                    << a.name << " and " << b.name << " meet (use " << (int)use << ")";
            }
}

// Each element answers at the middle of its area unless an earlier one
// covers that point; and somewhere in its area in any case.
TEST(ScreenElements, EveryElementAnswersInItsArea) {
    const auto all = screen_elements();
    for (const ScreenElement& e : all)
        for (ElementUse use : USES) {
            if (!has(e, use)) continue;
            const ElementArea& a = area_of(e, use);
            // Integer division gives the middle: an area from x 50 to 150 puts mx at 100.
            const int mx = (a.x1 + a.x2) / 2, my = (a.y1 + a.y2) / 2;
            bool answered = false, covered = false;
            for (const ScreenElement& other : all) {
                // Only elements before e in the table can cover its middle, since the scan stops
                // on reaching e.
                if (&other == &e) break;
                if (has(other, use) && area_of(other, use).contains(mx, my)) covered = true;
            }
            // All four mode pairs are tried because some elements answer in only one. The city
            // window, for example, answers at 80,340 only with cities-only set.
            for (ScreenModes modes : ALL_MODES) {
                const ScreenElement* found = element_at(mx, my, use, modes);
                if (found == &e) answered = true;
            }
            // A covered middle may belong to the earlier element, so such elements only need the
            // area scan below to answer somewhere.
            if (!covered) {
                EXPECT_TRUE(answered) << e.name << " at its middle " << mx << "," << my;
            }
            // The scan stops at the first point and mode where e answers, so it walks the whole
            // area only for an element that never answers.
            for (int y = a.y1; y <= a.y2 && !answered; y++)
                for (int x = a.x1; x <= a.x2 && !answered; x++)
                    for (ScreenModes modes : ALL_MODES)
                        if (element_at(x, y, use, modes) == &e) answered = true;
            EXPECT_TRUE(answered) << e.name << " never answers (use " << (int)use << ")";
        }
}

// Every third column and row is sampled in every mode. This reaches column 639 but stops at row
// 477, and ASSERT ends the test at the first gap instead of flooding the output.
TEST(ScreenElements, EveryPointHasAClickAndAClue) {
    for (ScreenModes modes : ALL_MODES)
        for (int y = 0; y < 480; y += 3)
            for (int x = 0; x < 640; x += 3) {
                ASSERT_NE(element_at(x, y, ElementUse::CLICK, modes), nullptr) << x << "," << y;
                ASSERT_NE(element_at(x, y, ElementUse::CLUE, modes), nullptr) << x << "," << y;
            }
}

// A point, the clue number expected there with cities-only set, and a label for the failure
// message.
struct ClueProbe {
    int x, y, expected;
    const char* what;
};

// Clue areas need not match click areas. On row 88 Cities gives clue 0 only from x 51 to 149, yet
// a click at x 50 still reaches Cities. Clue 10 is what the probes expect wherever only the map or
// a band answers.
TEST(ScreenElements, ClueForEveryElementAndEdge) {
    const ClueProbe probes[] = {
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
        {387, 400, NO_CLUE, "gap between mode boxes, inside STOP's rows"},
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
    // Every probe runs with cities-only set. The check after the loop shows that the window's clue
    // 9 at 80,340 falls back to 10 in all-surface mode.
    for (const ClueProbe& p : probes)
        EXPECT_EQ(clue_at(p.x, p.y, CITIES_ONLY), p.expected) << p.what << " at " << p.x << "," << p.y;
    // the window's clue only while it is up
    EXPECT_EQ(clue_at(80, 340, ALL_SURFACE), 10);
}

// A point and mode pair, with the names clicked() must return, in order.
struct ClickProbe {
    int x, y;
    ScreenModes modes;
    std::vector<std::string> expected;   // the first element, then the icons
};

// The probes pin edges and mode effects. SCROLL takes clicks from x 61 but not 60. In all-surface
// mode the band answers at 100,405 instead of SCROLL. Setting the second mode flag drops the
// Olympics icon, and all-surface drops the Lat/Long lines icon.
TEST(ScreenElements, LeftClicksReachTheirElementsInOrder) {
    const ClickProbe probes[] = {
        {100, 85, CITIES_ONLY, {"Cities"}},
        {50, 85, CITIES_ONLY, {"Cities"}},
        {49, 85, CITIES_ONLY, {"band above the map"}},
        {151, 85, CITIES_ONLY, {"band above the map"}},
        {250, 85, CITIES_ONLY, {"Grid"}},
        {400, 85, CITIES_ONLY, {"Set GMT"}},
        {591, 85, CITIES_ONLY, {"Antipode"}},
        {592, 85, CITIES_ONLY, {"band above the map"}},
        {100, 78, CITIES_ONLY, {"band above the map"}},
        {100, 97, CITIES_ONLY, {"band above the map"}},
        {100, 100, CITIES_ONLY, {"map"}},
        {200, 400, CITIES_ONLY, {"Pt-to-Pt/Pt/Heading"}},
        {184, 400, CITIES_ONLY, {"band below the map"}},
        {300, 400, CITIES_ONLY, {"PATH/EquiDist"}},
        {400, 400, CITIES_ONLY, {"CitiesOnly/AllSurface"}},
        {550, 400, CITIES_ONLY, {"ShortWay/GreatCircle"}},
        {550, 382, CITIES_ONLY, {"band below the map"}},
        {100, 405, CITIES_ONLY, {"SCROLL"}},
        {100, 405, ALL_SURFACE, {"band below the map"}},
        {61, 405, CITIES_ONLY, {"SCROLL"}},
        {60, 405, CITIES_ONLY, {"map"}},   // the box's left end takes no click
        {139, 405, CITIES_ONLY, {"band below the map"}},
        {80, 340, CITIES_ONLY, {"city window"}},
        {80, 340, ALL_SURFACE, {"map"}},
        {85, 440, CITIES_ONLY, {"mouse speed down"}},
        {130, 440, CITIES_ONLY, {"mouse speed up"}},
        {100, 440, CITIES_ONLY, {"band below the map"}},
        {20, 280, CITIES_ONLY, {"blank under F10"}},
        {320, 240, CITIES_ONLY, {"map"}},
        // an icon below the map runs after the band's release wait
        {410, 440, CITIES_ONLY, {"band below the map", "SeaLanes"}},
        {615, 400, CITIES_ONLY, {"band below the map", "STOP"}},
        {600, 440, CITIES_ONLY, {"band below the map", "DATA"}},
        {40, 440, CITIES_ONLY, {"map", "notes"}},
        {62, 440, CITIES_ONLY, {"band below the map", "notes"}},
        {20, 120, CITIES_ONLY, {"map", "time zones"}},
        {20, 160, CITIES_ONLY, {"map", "Lat/Long lines"}},
        {20, 160, ALL_SURFACE, {"map"}},
        {615, 205, CITIES_ONLY, {"map", "Olympics"}},
        {615, 205, {true, true}, {"map"}},
        {615, 110, CITIES_ONLY, {"map", "clear map"}},
    };
    // The failure message prints only the cities-only flag, so a failing probe with {true, true}
    // reads the same as one with CITIES_ONLY.
    for (const ClickProbe& p : probes)
        EXPECT_EQ(clicked(p.x, p.y, p.modes), p.expected) << p.x << "," << p.y << " cities " << p.modes.cities_only;
}

// The arrows around the city window are HELD elements. For each probe, all-surface mode must yield
// no HELD element at all, and with cities-only set a point between arrows (10,320) or one column
// right of the up arrow (26,330) yields none either.
TEST(ScreenElements, HeldArrowsScrollOnlyInCitiesOnly) {
    struct {
        int x, y;
        ElementAction expected;
    } probes[] = {
        {10, 300, ElementAction::SCROLL_LEFT}, {25, 330, ElementAction::SCROLL_UP},
        {10, 355, ElementAction::SCROLL_DOWN}, {10, 388, ElementAction::SCROLL_RIGHT},
        {10, 320, ElementAction::NONE},        {26, 330, ElementAction::NONE},
    };
    for (const auto& p : probes) {
        const ScreenElement* e = element_at(p.x, p.y, ElementUse::HELD, CITIES_ONLY);
        // A missing element is folded into ElementAction::NONE, so the gap probes expect NONE.
        EXPECT_EQ(e ? e->action : ElementAction::NONE, p.expected) << p.x << "," << p.y;
        EXPECT_EQ(element_at(p.x, p.y, ElementUse::HELD, ALL_SURFACE), nullptr);
    }
}

}  // namespace

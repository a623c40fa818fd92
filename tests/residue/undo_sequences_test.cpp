// Seeded random sequences of drawing actions and their undo, played by the
// real program in the headless runner. The screen is marked before each
// action; after its undo the screen must be as marked (the read-out rows and
// the prompt line, which keep or change their text by design, left out).
//
// More seeds:  SHORTWAY_SEEDS=100-399 ./test_residue --gtest_filter='*MoreSeeds*'
// (run from any directory; a failing seed's script is kept there as
// undo_seed_N.sws and can be replayed with SHORTWAY_SCRIPT=undo_seed_N.sws
// shortway).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cities/city_dots.h"
#include "state/city_table.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"

#ifndef SHORTWAY_PROGRAM
#define SHORTWAY_PROGRAM "shortway"
#endif

namespace {

struct Dot {
    int index, x, y;
};

// Built-in cities a click picks without doubt: no other dot near, clear of
// the city window and of the map's edges.
std::vector<Dot> clear_dots() {
    platform_reset();
    vga_set_mode(VGA_MODE_VGA640);
    install_builtin_cities(0);
    plot_city_dots(CITY_DOT_COLOUR);   // works out the dots' places
    std::vector<Dot> all, out;
    for (int i = 0; i < city_count; i++) all.push_back({i, city_entry(i).map_point.x, city_entry(i).map_point.y});
    for (const Dot& d : all) {
        bool alone = true;
        for (const Dot& e : all)
            if (e.index != d.index && std::abs(e.x - d.x) + std::abs(e.y - d.y) <= 6) alone = false;
        bool under_window = d.x < 150 && d.y > 290;
        if (alone && !under_window && d.x > 55 && d.x < 585 && d.y > 110 && d.y < 370) out.push_back(d);
    }
    return out;
}

// Screen rectangles compared after an undo: all but the read-out rows at
// the top and the prompt line at the bottom.
const char* const KEPT = " 0 64 639 463";

class Script {
public:
    explicit Script(unsigned seed) : rng_(seed), dots_(clear_dots()) {
        line("# undo sequence, seed " + std::to_string(seed));
        line("wait 1.5");
        line("key Enter");
        line("wait 8");
        line("mouse 300 440");
        line("wait 2t");
        // the PC clock ticks on its own: off for the whole run
        line("key h");
        line("wait 3t");
        current_ = 0;   // the start-up city, Addis Ababa
    }

    bool usable() const { return dots_.size() > 1; }

    std::string build(int actions) {
        for (int i = 0; i < actions; i++) step();
        line("key q");
        line("wait 4");
        return text_.str();
    }

private:
    std::mt19937 rng_;
    std::vector<Dot> dots_;
    std::ostringstream text_;
    int marks_ = 0;
    int current_ = -1;      // city under the current-city marker
    int last_x_ = -1, last_y_ = -1;   // where the last pick pressed
    bool drawn_ = false;              // drawn on the map since it was last cleared
    int step_no_ = 0;

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    void line(const std::string& s) { text_ << s << '\n'; }
    void wait(const char* w) { line(std::string("wait ") + w); }

    std::string mark() {
        std::string name = "m" + std::to_string(++marks_);
        line("mark " + name);
        return name;
    }
    void expect_same(const std::string& name) { line("expect same " + name + KEPT); }

    const Dot& any_dot() { return dots_[(size_t)pick((int)dots_.size())]; }
    const Dot* dot_of(int index) {
        for (const Dot& d : dots_)
            if (d.index == index) return &d;
        return nullptr;
    }

    // A press on (x, y) released on the chooser's Home (0), End (1) or
    // Neither (-1).
    // A press on the spot of the last one steps on to the next close dot, so
    // such a press goes two pixels aside.
    void choose(int x, int y, int choice) {
        if (x == last_x_ && y == last_y_) x += 2;
        last_x_ = x;
        last_y_ = y;
        line("mouse " + std::to_string(x) + " " + std::to_string(y));
        wait("2t");
        line("down left");
        wait("3t");
        line(choice == 0 ? "mouse 243 320" : choice == 1 ? "mouse 243 360" : "mouse 243 343");
        wait("2t");
        line("up left");
        wait("5t");
    }

    // Screen rectangles without the city window, whose middle line follows
    // the picks by design.
    void expect_same_but_window(const std::string& name) {
        line("expect same " + name + " 0 64 639 296");
        line("expect same " + name + " 0 297 33 463");
        line("expect same " + name + " 141 297 639 463");
        line("expect same " + name + " 34 390 140 463");
    }

    // The Home is made the current city first (a Neither pick), since the
    // window shows the Home after Erase and the current-city marker follows.
    void path_round_trip() {
        drawn_ = true;
        const Dot& a = any_dot();
        const Dot* b = &any_dot();
        while (b->index == a.index) b = &any_dot();
        line("# path " + std::to_string(a.index) + " -> " + std::to_string(b->index) + ", erased");
        make_current(a);
        std::string m = mark();
        choose(a.x, a.y, 0);
        choose(b->x, b->y, 1);
        wait("2");
        line("key Enter");
        wait("1");
        expect_same_but_window(m);
        sync_window();
    }

    void path_kept() {
        drawn_ = true;
        const Dot& a = any_dot();
        const Dot* b = &any_dot();
        while (b->index == a.index) b = &any_dot();
        line("# path " + std::to_string(a.index) + " -> " + std::to_string(b->index) + ", kept");
        choose(a.x, a.y, 0);
        choose(b->x, b->y, 1);
        wait("2");
        line("key s");
        wait("1");
        current_ = a.index;
    }

    // A letter pressed twice: the overlay or box it switches comes and goes.
    void key_twice() {
        static const char* const keys[] = {"l", "z", "w", "c", "g", "a", "r"};
        const char* k = keys[pick(7)];
        line(std::string("# ") + k + " twice");
        std::string m = mark();
        line(std::string("key ") + k);
        wait("0.5");
        line(std::string("key ") + k);
        wait("0.5");
        expect_same(m);
    }

    // A panel, a table or a message shown while a key is down, or until one.
    void panel() {
        std::string m;
        switch (pick(6)) {
        case 0: {
            static const char* const held[] = {"d", "u", "i", "Esc"};
            const char* k = held[pick(4)];
            line(std::string("# panel ") + k);
            m = mark();
            line(std::string("key ") + k);
            wait("1");
            // D with no path shows a clue instead; a held Shift closes it
            line("press Shift");
            wait("3t");
            line("release Shift");
            wait("0.5");
            break;
        }
        case 1:
            line("# Top Ten");
            m = mark();
            line("key b");
            wait("0.5");
            line("key Space");
            wait("0.5");
            break;
        case 2: {
            // a clue for a random spot, closed by a key
            int x = 5 + pick(630), y = 66 + pick(395);
            line("# clue at " + std::to_string(x) + " " + std::to_string(y));
            m = mark();
            line("click " + std::to_string(x) + " " + std::to_string(y) + " right");
            wait("1");
            line("key x");
            wait("1");
            break;
        }
        case 3:
            line("# key labels");
            m = mark();
            line("press F10");
            wait("1");
            line("release F10");
            wait("1");
            break;
        case 4: {
            int n = 1 + pick(45);
            line("# OneLine notes, " + std::to_string(n) + " down");
            m = mark();
            line("key F1");
            wait("0.5");
            // back to the note it started from: the counter shows the last one
            for (int i = 0; i < 2 * n; i++) {
                line(i < n ? "key Down" : "key Up");
                wait("8t");   // keys pressed while a note settles are dropped
            }
            line("key Esc");
            wait("1");
            break;
        }
        case 5:
            line("# units there and back");
            m = mark();
            line("key k");
            wait("0.3");
            line("key m");
            wait("0.3");
            break;
        }
        expect_same(m);
    }

    // Two pixels beside a dot: a press there picks the city, while a second
    // press on the very spot would step on to the next close dot.
    static std::string off_dot(const Dot& d) { return std::to_string(d.x + 2) + " " + std::to_string(d.y); }

    // Makes city d the current one by a pick released on Neither (in
    // CitiesOnly with names on, this writes its name for good).
    void make_current(const Dot& d) {
        if (current_ == d.index) return;
        choose(d.x, d.y, -1);
        current_ = d.index;
    }

    // A circle of equal distance round a city, drawn and erased, with the
    // EquiDist box switched on and off round it.
    void equidist_round_trip() {
        drawn_ = true;
        const Dot& c = any_dot();
        int steps = pick(30);
        line("# EquiDist round " + std::to_string(c.index) + ", " + std::to_string(steps) + " steps, erased");
        make_current(c);
        names_off();
        std::string m = mark();
        line("key e");
        wait("5t");
        line("mouse " + off_dot(c));
        wait("2t");
        line("down left");
        wait("3t");
        line("up left");
        wait("3t");
        for (int i = 0; i < steps; i++) {
            line(pick(2) ? "key Down" : "key Right");
            wait("1t");
        }
        line("key Enter");
        wait("2");
        line("key Enter");
        wait("1");
        line("key e");
        wait("5t");
        expect_same_but_window(m);
        sync_window();
        names_on();
    }

    // Pt/Heading: the dial from a city, a heading, the circle drawn and erased.
    void heading_round_trip() {
        drawn_ = true;
        const Dot& c = any_dot();
        int turns = pick(20);
        line("# Pt/Heading from " + std::to_string(c.index) + ", " + std::to_string(turns) + " turns, erased");
        make_current(c);
        names_off();
        std::string m = mark();
        line("key p");
        wait("5t");
        line("mouse " + off_dot(c));
        wait("2t");
        line("down left");
        wait("3t");
        line("up left");
        wait("3t");
        for (int i = 0; i < turns; i++) {
            line(pick(2) ? "key Right" : "key Down");
            wait("1t");
        }
        line("key Enter");
        wait("2");
        line("key Enter");
        wait("1");
        line("key p");
        wait("5t");
        expect_same_but_window(m);
        sync_window();
        names_on();
    }

    // A sea lane from a map point by the number keys, partly undone, then
    // erased.
    void sea_lane_round_trip() {
        drawn_ = true;
        int x = 60 + pick(520), y = 120 + pick(160);
        std::string moves;
        for (int i = 0, n = 1 + pick(12); i < n; i++) moves += "12346789"[pick(8)];
        int undo = pick(3);
        line("# sea lane from " + std::to_string(x) + " " + std::to_string(y) + ": " + moves + ", erased");
        std::string m = mark();
        wait("0.3");
        line("click 410 443");
        wait("5t");
        line("mouse " + std::to_string(x) + " " + std::to_string(y));
        wait("2t");
        line("key Enter");
        wait("3t");
        line("type " + moves);
        wait("4t");
        if (undo) {
            line("type " + std::string((size_t)undo, 'u'));
            wait("2t");
        }
        line("key Esc");
        wait("3t");
        // a lane with legs left offers SAVE/Erase; one undone to its start
        // has nothing to keep and ends at Esc
        if ((size_t)undo < moves.size()) {
            line("key Enter");
            wait("0.5");
        }
        expect_same(m);
    }

    // The scale bar let go somewhere on the map, then taken off.
    void scale_round_trip() {
        int x = 52 + pick(536), y = 108 + pick(265);
        line("# scale bar at " + std::to_string(x) + " " + std::to_string(y));
        std::string m = mark();
        line("mouse 615 145");
        line("down left");
        wait("3t");
        line("mouse " + std::to_string(x) + " " + std::to_string(y));
        wait("2t");
        line("up left");
        wait("0.5");
        line("click 615 145");
        wait("0.5");
        expect_same(m);
    }

    // The game's set-up, then a bail-out at the first round.
    void game_bail_out() {
        line("# game set up and abandoned");
        std::string m = mark();
        line("mouse 300 300");
        wait("2t");
        line("key o");
        wait("2");
        line("click 210 131");
        wait("1");
        if (drawn_) {
            // something was drawn since the map was last cleared: the game
            // asks to erase the map first, and NO keeps it
            line("click 375 174");
            wait("1");
        }
        line("key Enter");
        wait("1");
        line("key Esc");
        wait("1");
        line("click 239 240");
        wait("2");
        line("key Space");
        wait("8");
        line("key Esc");
        wait("0.5");
        line("key N");
        wait("3");
        expect_same(m);
    }

    // The dial and the radius panel write the city's name for good while
    // names are on: they run with names off.
    void names_off() {
        line("key w");
        wait("3t");
    }
    void names_on() {
        line("key w");
        wait("3t");
    }

    // The window and the current-city marker on the same city again.
    void sync_window() {
        line("key Down");
        wait("3t");
        line("key Up");
        wait("3t");
    }

    void step() {
        line("# step " + std::to_string(++step_no_));
        int r = pick(20);
        if (r < 6) path_round_trip();
        else if (r < 7) path_kept();
        else if (r < 10) key_twice();
        else if (r < 13) panel();
        else if (r < 14) equidist_round_trip();
        else if (r < 15) heading_round_trip();
        else if (r < 16) sea_lane_round_trip();
        else if (r < 17) scale_round_trip();
        else if (r < 18) game_bail_out();
        else panel();
    }
};

std::string read_all(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Plays the sequence of one seed; returns the runner's complaints, or "" when
// every comparison held.
std::string play(unsigned seed) {
    std::string name = "undo_seed_" + std::to_string(seed);
    Script generator(seed);
    if (!generator.usable()) return "no city to pick";
    std::string script = generator.build(12);
    {
        std::ofstream f(name + ".sws", std::ios::binary);
        f << script;
        if (!f) return "cannot write " + name + ".sws";
    }
    std::string command = "SHORTWAY_SCRIPT=" + name + ".sws '" SHORTWAY_PROGRAM "' >" + name + ".out 2>" + name + ".err";
    int status = std::system(command.c_str());
    std::string err = read_all(name + ".err");
    std::remove((name + ".out").c_str());
    std::remove((name + ".err").c_str());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "seed " + std::to_string(seed) + " (script kept as " + name + ".sws), status " +
               std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ":\n" + err;
    std::remove((name + ".sws").c_str());
    return "";
}

class UndoSequence : public ::testing::TestWithParam<unsigned> {};

TEST_P(UndoSequence, ScreenComesBackAfterEachUndo) { EXPECT_EQ(play(GetParam()), ""); }

INSTANTIATE_TEST_SUITE_P(Seeds, UndoSequence, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u));

// Seeds from SHORTWAY_SEEDS ("N" or "FIRST-LAST"); skipped when unset.
TEST(UndoSequenceMore, MoreSeeds) {
    const char* range = std::getenv("SHORTWAY_SEEDS");
    if (!range || !*range) GTEST_SKIP() << "SHORTWAY_SEEDS not set";
    unsigned first = 0, last = 0;
    int n = std::sscanf(range, "%u-%u", &first, &last);
    ASSERT_GE(n, 1) << range;
    if (n == 1) last = first;
    int failed = 0;
    for (unsigned s = first; s <= last; s++) {
        std::string r = play(s);
        if (!r.empty()) {
            failed++;
            ADD_FAILURE() << r;
        }
    }
    std::printf("%u seeds, %d failed\n", last - first + 1, failed);
}

}  // namespace

// Seeded random sequences of drawing actions and their undo, played by the
// real program in the headless runner. The screen is marked before each
// action; after its undo the screen must be as marked (the read-out rows and
// the prompt line, which keep or change their text by design, left out).
// Write names goes on and off within a run, and picks, the Home and End
// keys and the overlays repeat and interleave as a user's would.
//
// More seeds:  SHORTWAY_SEEDS=100-399 ./test_residue --gtest_filter='*MoreSeeds*'
// (SHORTWAY_ACTIONS=N sets the actions a seed, 12 by default; SHORTWAY_WIDE=1
// plays the wider runs, with the window's cities; run from any
// directory; a failing seed's script is kept there as undo_seed_N.sws and can
// be replayed with SHORTWAY_SCRIPT=undo_seed_N.sws shortway). SHORTWAY_PROGRAM
// plays another build of the program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cities/city_dots.h"
#include "state/city_table.h"
#include "frame/platform/host_testing.h"
#include "state/builtin_cities.h"
#include "frame/platform/vga.h"
#include "../support/files.h"

#ifndef SHORTWAY_PROGRAM
#define SHORTWAY_PROGRAM "shortway"
#endif

namespace {

struct Dot {
    int index, x, y;
};

// Cities whose dots lie under the city window or against its edge, added
// after the built-in ones in the wider runs (degrees.minutes).
const BuiltinCity WINDOW_CITIES[] = {
    {"Southern Stn", -45.20f, -150.00f, 1400}, {"Chatham Stn", -43.57f, -176.34f, 1245}, {"Edge Stn", -37.20f, -133.20f, 1400}};
constexpr int WINDOW_CITY_COUNT = 3;

float degrees(float degrees_minutes) {
    float whole = (float)(int)degrees_minutes;
    return whole + (degrees_minutes - whole) * 1.667f;
}

// The city file of the wider runs: the built-in cities, then the window's.
bool write_city_file(const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    f << "SHORTWAY";
    auto record = [&f](const BuiltinCity& c) {
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "%.2f %.2f %d", c.longitude, c.latitude, c.zone_time);
        std::string r = std::string(c.name) + std::string(13 - std::string(c.name).size(), ' ') + numbers;
        r.resize(102, ' ');
        f << r << "\r\n";
    };
    for (int i = 0; i < BUILTIN_CITY_COUNT; i++) record(builtin_cities[i]);
    for (const BuiltinCity& c : WINDOW_CITIES) record(c);
    f.close();
    return (bool)f;
}

// The cities' dots: those a click picks without doubt (no other dot near,
// clear of the city window and of the map's edges), and with the window's
// cities those under the window.
struct Dots {
    std::vector<Dot> clear, under_window;
    int count = 0;
};
Dots city_dots(bool window_cities) {
    platform_reset();
    vga_set_mode(VGA_MODE_VGA640);
    install_builtin_cities(0);
    if (window_cities)
        for (const BuiltinCity& w : WINDOW_CITIES) {
            CityRecord& c = city_entry(city_table.count++);
            c.latitude = degrees(w.latitude);
            c.longitude = degrees(w.longitude);
        }
    plot_city_dots(CITY_DOT_COLOUR);   // works out the dots' places
    Dots dots;
    dots.count = city_table.count;
    std::vector<Dot> all;
    for (int i = 0; i < city_table.count; i++) all.push_back({i, city_entry(i).map_point.x, city_entry(i).map_point.y});
    for (const Dot& d : all) {
        bool alone = true;
        for (const Dot& e : all)
            if (e.index != d.index && std::abs(e.x - d.x) + std::abs(e.y - d.y) <= 6) alone = false;
        bool under_window = d.x < 150 && d.y > 290;
        if (under_window) dots.under_window.push_back(d);
        else if (alone && d.x > 55 && d.x < 585 && d.y > 110 && d.y < 370) dots.clear.push_back(d);
    }
    return dots;
}

// Screen rectangles compared after an undo: all but the read-out rows at
// the top and the prompt line at the bottom.
const char* const KEPT = " 0 64 639 463";

// The two circles drawn round a chosen city and erased.
struct CircleKind {
    const char* title;
    const char* mode_key;        // the mode box's key, pressed before and after
    int most_steps;              // keys pressed in the dial or the radius panel
    const char* step_keys[2];
};
const CircleKind EQUIDIST{"EquiDist round", "e", 30, {"Right", "Down"}};
const CircleKind HEADING{"Pt/Heading from", "p", 20, {"Down", "Right"}};

// The points a sea lane keeps after moves by the number keys: two straight
// steps round a corner become one diagonal step.
int lane_points(const std::string& moves) {
    struct Point {
        int x, y;
    };
    std::vector<Point> points{{0, 0}};
    bool cut = false;
    for (char m : moves) {
        int d = m - '0';
        int dx = d % 3 == 1 ? -1 : d % 3 == 0 ? 1 : 0;
        int dy = d <= 3 ? 1 : d >= 7 ? -1 : 0;
        Point p{points.back().x + dx, points.back().y + dy};
        points.push_back(p);
        bool may_cut = (dx == 0 || dy == 0) && !cut;
        cut = false;
        size_t k = points.size() - 1;
        if (may_cut && k >= 2 && std::abs(p.x - points[k - 2].x) == 1 && std::abs(p.y - points[k - 2].y) == 1) {
            points[k - 1] = p;
            points.pop_back();
            cut = true;
        }
    }
    return (int)points.size();
}

// Overlays a sequence switches on and off in any order; the scale bar is
// placed at a random spot and taken off with its button. (The grid, a
// palette switch, is left to key_twice: its box does nothing while the
// Lat/Long lines are shown.)
const char* const OVERLAY_KEYS[] = {"c", "l", "z", "scale"};
constexpr int OVERLAY_COUNT = 4;

class Script {
public:
    // wide: the window's cities added, and Clear map, the Home and End keys
    // under the window and overlays compared state by state among the actions.
    Script(unsigned seed, bool wide) : rng_(seed), mix_rng_(seed ^ 0x9E3779B9u), wide_(wide), all_(city_dots(wide)), dots_(all_.clear) {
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
    std::mt19937 mix_rng_;
    bool wide_;
    Dots all_;
    std::vector<Dot> dots_;
    std::ostringstream text_;
    int marks_ = 0;
    int current_ = -1;                // city under the current-city marker
    int last_x_ = -1, last_y_ = -1;   // where the last pick pressed
    bool names_ = true;               // Write names on
    std::set<int> written_;           // cities whose names are on the map for good
    bool map_in_use_ = false;         // the game asks to erase the map first
    int step_no_ = 0;

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    void line(const std::string& s) { text_ << s << '\n'; }
    void wait(const char* w) { line(std::string("wait ") + w); }
    void key(const std::string& k, const char* w) {
        line("key " + k);
        wait(w);
    }

    std::string mark() {
        std::string name = "m" + std::to_string(++marks_);
        line("mark " + name);
        return name;
    }
    void expect_same(const std::string& name) { line("expect same " + name + KEPT); }

    const Dot& any_dot() { return dots_[(size_t)pick((int)dots_.size())]; }
    const Dot& other_dot(const Dot& a) {
        const Dot* b = &any_dot();
        while (b->index == a.index) b = &any_dot();
        return *b;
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

    // A pick released on Neither: the city becomes the current one, and
    // with names on its name stays on the map.
    void pick_neither(const Dot& d) {
        choose(d.x, d.y, -1);
        current_ = d.index;
        if (names_) written_.insert(d.index);
    }

    // Makes city d the current one, with its name written when names are on
    // (a dial or a radius panel writes it otherwise, as a change of its own).
    void make_current(const Dot& d) {
        if (current_ != d.index || (names_ && !written_.count(d.index))) pick_neither(d);
    }

    // Screen rectangles without the city window, whose middle line follows
    // the picks by design.
    void expect_same_but_window(const std::string& name) {
        line("expect same " + name + " 0 64 639 296");
        line("expect same " + name + " 0 297 33 463");
        line("expect same " + name + " 141 297 639 463");
        line("expect same " + name + " 34 390 140 463");
    }

    // Erase, once the path is drawn; the screen but the window as at m.
    void erase_path(const std::string& m) {
        wait("2");
        key("Enter", "1");
        expect_same_but_window(m);
    }

    // The window and the current-city marker on the same city again.
    void sync_window() {
        key("Down", "3t");
        key("Up", "3t");
    }

    // A great circle between two picked cities, erased or kept. The Home is
    // made the current city first, since the window shows the Home after
    // Erase and the current-city marker follows.
    void path(bool kept) {
        const Dot& a = any_dot();
        const Dot& b = other_dot(a);
        line("# path " + std::to_string(a.index) + " -> " + std::to_string(b.index) + (kept ? ", kept" : ", erased"));
        if (kept) {
            choose(a.x, a.y, 0);
            choose(b.x, b.y, 1);
            wait("2");
            key("s", "1");
            current_ = a.index;
            map_in_use_ = true;
            return;
        }
        make_current(a);
        std::string m = mark();
        choose(a.x, a.y, 0);
        choose(b.x, b.y, 1);
        erase_path(m);
        sync_window();
    }

    // The Home key pressed once or more on the window's city and the End
    // picked on the map; or the Home picked on the map, the window scrolled
    // on and the End key pressed once or more there. Then Erase.
    void end_keys() {
        const Dot& a = any_dot();
        int presses = 1 + pick(3);
        if (pick(2)) {
            const Dot& b = other_dot(a);
            line("# Home key x" + std::to_string(presses) + " on " + std::to_string(a.index) + ", End " + std::to_string(b.index) + ", erased");
            make_current(a);
            std::string m = mark();
            for (int i = 0; i < presses; i++) key("Home", "3t");
            choose(b.x, b.y, 1);
            erase_path(m);
        } else {
            int scroll = 1 + pick(2);
            line("# Home " + std::to_string(a.index) + ", " + std::to_string(scroll) + " down, End key x" + std::to_string(presses) + ", erased");
            make_current(a);
            std::string m = mark();
            choose(a.x, a.y, 0);
            for (int i = 0; i < scroll; i++) key("Down", "3t");
            for (int i = 0; i < presses; i++) key("End", "3t");
            erase_path(m);
        }
        sync_window();
    }

    // A city picked again and again, each time released on Neither.
    void repick() {
        const Dot& c = any_dot();
        int again = 1 + pick(3);
        line("# " + std::to_string(c.index) + " picked again x" + std::to_string(again));
        if (current_ != c.index || (names_ && !written_.count(c.index))) pick_neither(c);
        std::string m = mark();
        for (int i = 0; i < again; i++) choose(c.x, c.y, -1);
        expect_same(m);
    }

    // A letter pressed twice: the overlay or box it switches comes and goes.
    void key_twice() {
        static const char* const keys[] = {"l", "z", "w", "c", "g", "a", "r"};
        const char* k = keys[pick(7)];
        line(std::string("# ") + k + " twice");
        std::string m = mark();
        key(k, "0.5");
        key(k, "0.5");
        expect_same(m);
    }

    void place_scale(int x, int y) {
        line("mouse 615 145");
        line("down left");
        wait("3t");
        line("mouse " + std::to_string(x) + " " + std::to_string(y));
        wait("2t");
        line("up left");
        wait("0.5");
    }

    // Two to five overlays switched on and off, in any order: each is
    // switched twice, the switches shuffled together.
    void overlays_shuffled() {
        std::vector<int> chosen(OVERLAY_COUNT);
        for (int i = 0; i < OVERLAY_COUNT; i++) chosen[(size_t)i] = i;
        std::shuffle(chosen.begin(), chosen.end(), rng_);
        chosen.resize((size_t)(2 + pick(OVERLAY_COUNT - 1)));
        std::vector<int> switches;
        for (int o : chosen) switches.insert(switches.end(), 2, o);
        std::shuffle(switches.begin(), switches.end(), rng_);
        std::string order;
        for (int o : switches) order += std::string(" ") + OVERLAY_KEYS[o];
        line("# overlays:" + order);
        std::string m = mark();
        bool scale_shown = false;
        for (int o : switches) {
            if (std::string(OVERLAY_KEYS[o]) != "scale") {
                key(OVERLAY_KEYS[o], "0.5");
            } else if (!scale_shown) {
                place_scale(52 + pick(536), 108 + pick(265));
                scale_shown = true;
            } else {
                line("click 615 145");
                wait("0.5");
            }
        }
        expect_same(m);
    }

    // A key held down for `held`, then let go and `after` waited.
    void hold(const std::string& k, const char* held, const char* after) {
        line("press " + k);
        wait(held);
        line("release " + k);
        wait(after);
    }

    // A panel, a table or a message shown while a key is down, or until one.
    void panel() {
        std::string title;
        std::function<void()> steps;
        switch (pick(6)) {
        case 0: {
            static const char* const held[] = {"d", "u", "i", "Esc"};
            const char* k = held[pick(4)];
            title = std::string("panel ") + k;
            steps = [this, k] {
                key(k, "1");
                // D with no path shows a clue instead; a held Shift closes it
                hold("Shift", "3t", "0.5");
            };
            break;
        }
        case 1:
            title = "Top Ten";
            steps = [this] { key("b", "0.5"); key("Space", "0.5"); };
            break;
        case 2: {
            // a clue for a random spot, closed by a key
            int x = 5 + pick(630), y = 66 + pick(395);
            std::string at = std::to_string(x) + " " + std::to_string(y);
            title = "clue at " + at;
            steps = [this, at] {
                line("click " + at + " right");
                wait("1");
                key("x", "1");
            };
            break;
        }
        case 3:
            title = "key labels";
            steps = [this] { hold("F10", "1", "1"); };
            break;
        case 4: {
            int n = 1 + pick(45);
            title = "OneLine notes, " + std::to_string(n) + " down";
            steps = [this, n] {
                key("F1", "0.5");
                // back to the note it started from: the counter shows the last one
                // (keys pressed while a note settles are dropped)
                for (int i = 0; i < 2 * n; i++) key(i < n ? "Down" : "Up", "8t");
                key("Esc", "1");
            };
            break;
        }
        case 5:
            title = "units there and back";
            steps = [this] { key("k", "0.3"); key("m", "0.3"); };
            break;
        }
        line("# " + title);
        std::string m = mark();
        steps();
        expect_same(m);
    }

    // Two pixels beside a dot, on the other side than the last press there:
    // a press picks the city, while a second press on the very spot would
    // step on to the next close dot.
    std::string off_dot(const Dot& d) {
        int x = d.x + 2 == last_x_ && d.y == last_y_ ? d.x - 2 : d.x + 2;
        last_x_ = x;
        last_y_ = d.y;
        return std::to_string(x) + " " + std::to_string(d.y);
    }

    // A circle round a city, drawn and erased, with its mode box switched
    // on and off round it. With names on the city's name is written first.
    void circle_round_trip(const CircleKind& kind) {
        const Dot& c = any_dot();
        int steps = pick(kind.most_steps);
        line(std::string("# ") + kind.title + " " + std::to_string(c.index) + ", " + std::to_string(steps) + " steps, erased");
        make_current(c);
        std::string m = mark();
        key(kind.mode_key, "5t");
        line("mouse " + off_dot(c));
        wait("2t");
        line("down left");
        wait("3t");
        line("up left");
        wait("3t");
        for (int i = 0; i < steps; i++) key(kind.step_keys[pick(2)], "1t");
        key("Enter", "2");
        key("Enter", "1");
        key(kind.mode_key, "5t");
        expect_same_but_window(m);
        sync_window();
    }

    // A sea lane from a map point by the number keys, partly undone, then
    // erased.
    void sea_lane_round_trip() {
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
        key("Enter", "3t");
        line("type " + moves);
        wait("4t");
        if (undo) {
            line("type " + std::string((size_t)undo, 'u'));
            wait("2t");
        }
        key("Esc", "3t");
        // a lane with legs left offers SAVE/Erase; one undone to its start
        // has nothing to keep and ends at Esc
        if (lane_points(moves) - undo > 1) key("Enter", "0.5");
        expect_same(m);
    }

    // The scale bar let go somewhere on the map, then taken off.
    void scale_round_trip() {
        int x = 52 + pick(536), y = 108 + pick(265);
        line("# scale bar at " + std::to_string(x) + " " + std::to_string(y));
        std::string m = mark();
        place_scale(x, y);
        line("click 615 145");
        wait("0.5");
        expect_same(m);
    }

    // The game's set-up, then a bail-out at the first round. Only a map with
    // something kept on it makes the game ask to erase it first (NO keeps it).
    void game_bail_out() {
        line("# game set up and abandoned");
        std::string m = mark();
        line("mouse 300 300");
        wait("2t");
        key("o", "2");
        line("click 210 131");
        wait("1");
        if (map_in_use_) {
            line("expect pixel 360 167 11");
            line("click 375 174");
            wait("1");
        }
        // the name prompt, its pointer on NO
        line("expect pixel 371 170 2");
        key("Enter", "1");
        key("Esc", "1");
        line("click 239 240");
        wait("2");
        key("Space", "8");
        key("Esc", "0.5");
        key("N", "3");
        expect_same(m);
    }

    // Write names switched, and left so for the actions after.
    void switch_names() {
        names_ = !names_;
        line(std::string("# names ") + (names_ ? "on" : "off"));
        key("w", "3t");
    }

    // The lines through a city, the scale bar across them, then Clear map:
    // nothing drawn before it comes back when the bar and the lines go.
    void clear_map() {
        const Dot& d = any_dot();
        int x = 52 + pick(459), y = std::min(d.y + pick(13), 374);
        line("# lines through " + std::to_string(d.index) + ", scale bar at " + std::to_string(x) + " " + std::to_string(y) + ", clear map");
        make_current(d);
        key("l", "0.5");
        place_scale(x, y);
        key("F6", "1");
        written_.clear();
        map_in_use_ = false;
        std::string m = mark();
        line("click 615 145");
        wait("0.5");
        key("l", "0.5");
        key("l", "0.5");
        expect_same(m);
    }

    // The window scrolled to a city under it, made Home or End by its key
    // once or more, the other end picked on the map, then Erase. The marker
    // and the name there stay in the map kept under the window, off the
    // window.
    void window_end_keys() {
        const Dot& d = any_dot();
        const Dot& t = all_.under_window[(size_t)pick((int)all_.under_window.size())];
        const Dot& e = other_dot(d);
        bool home = pick(2);
        int presses = 1 + pick(3);
        // the window shows the Home after Erase, and the marker follows
        const Dot& from = home ? d : e;
        int n = all_.count, forward = ((t.index - from.index) % n + n) % n;
        int steps = std::min(forward, n - forward);
        const char* there = forward <= n - forward ? "Down" : "Up";
        const char* back = forward <= n - forward ? "Up" : "Down";
        line("# window to " + std::to_string(t.index) + ", " + (home ? "Home" : "End") + " key x" + std::to_string(presses) + ", other end " +
             std::to_string(e.index) + ", erased");
        make_current(from);
        std::string m = mark();
        if (!home) choose(e.x, e.y, 0);
        for (int i = 0; i < steps; i++) key(there, "3t");
        std::string w = mark();
        for (int i = 0; i < presses; i++) key(home ? "Home" : "End", "3t");
        // the window as it was, but its middle line, which takes the Home's
        // colour: the marker and the name go on the map kept under it (an
        // End key dims the window at once, as the path is traced)
        if (home) {
            line("expect same " + w + " 34 297 140 336");
            line("expect same " + w + " 34 349 140 389");
            choose(e.x, e.y, 1);
        }
        wait("2");
        key("Enter", "1");
        if (home)
            for (int i = 0; i < steps; i++) key(back, "3t");
        expect_same_but_window(m);
        sync_window();
    }

    // Overlays switched in a random order: whenever the same ones are on
    // again, the map is as it was the first time. The scale bar keeps one
    // place, clear of the current city and of the time-zone strip; in some
    // runs both the bar and the Lat/Long lines are switched, and the bar lies
    // above the lines whichever came first. (The mix is drawn from a stream
    // of its own, so that the seeds found before play as they did.)
    void overlay_states() {
        const Dot& d = any_dot();
        make_current(d);
        bool lines = pick(2);
        bool mixed = std::uniform_int_distribution<int>(0, 1)(mix_rng_) == 1;
        std::vector<int> chosen = {0, lines ? 1 : 3, 2};   // c, l or the scale bar, z
        int x, y;
        do {
            x = 52 + pick(459);
            y = 120 + pick(250);
        } while (std::abs(x + 38 - d.x) < 45 && std::abs(y - 6 - d.y) < 12);
        int switches = 4 + pick(7);
        line("# overlay states round " + std::to_string(d.index) + ", " + std::to_string(switches) + " switches" +
             (mixed ? ", lines and scale bar" : ""));
        unsigned start = 1, state = start;   // bit o: overlay o on; the lights are on
        std::vector<std::string> seen(16);
        seen[state] = mark();
        auto flip = [&](int o) {
            if (o == 3) {
                if (state & 8u) {
                    line("click 615 145");
                    wait("0.5");
                } else {
                    place_scale(x, y);
                }
            } else {
                key(OVERLAY_KEYS[o], "0.5");
            }
            state ^= 1u << o;
            if (seen[state].empty()) seen[state] = mark();
            else expect_same(seen[state]);
        };
        for (int i = 0; i < switches; i++) {
            int o = chosen[(size_t)pick(3)];
            if (mixed && (o == 1 || o == 3)) o = std::uniform_int_distribution<int>(0, 1)(mix_rng_) ? 1 : 3;
            flip(o);
        }
        if (mixed) chosen = {0, 1, 3, 2};
        for (int o : chosen)
            if ((state ^ start) & (1u << o)) flip(o);
    }

    void step() {
        line("# step " + std::to_string(++step_no_));
        int r = pick(wide_ ? 28 : 24);
        if (r >= 24) {
            if (r < 25) clear_map();
            else if (r < 26) window_end_keys();
            else overlay_states();
            return;
        }
        if (r < 5) path(false);
        else if (r < 6) path(true);
        else if (r < 8) key_twice();
        else if (r < 11) panel();
        else if (r < 12) circle_round_trip(EQUIDIST);
        else if (r < 13) circle_round_trip(HEADING);
        else if (r < 14) sea_lane_round_trip();
        else if (r < 15) scale_round_trip();
        else if (r < 16) game_bail_out();
        else if (r < 18) switch_names();
        else if (r < 19) end_keys();
        else if (r < 21) repick();
        else overlays_shuffled();
    }
};

// Plays `actions` actions of one seed; returns the runner's complaints, or ""
// when every comparison held.
std::string play(unsigned seed, int actions, bool wide) {
    std::string name = "undo_seed_" + std::to_string(seed);
    Script generator(seed, wide);
    if (!generator.usable()) return "no city to pick";
    std::string script = generator.build(actions);
    {
        std::ofstream f(name + ".sws", std::ios::binary);
        f << script;
        f.close();
        if (!f) return "cannot write " + name + ".sws";
    }
    // the wider runs' city file, named short enough for the program
    std::string cities = "W" + std::to_string(seed);
    if (wide && !write_city_file(cities + ".CTY")) return "cannot write " + cities + ".CTY";
    const char* program = std::getenv("SHORTWAY_PROGRAM");
    if (!program || !*program) program = SHORTWAY_PROGRAM;
    std::string command = "SHORTWAY_SCRIPT=" + name + ".sws timeout 600 '" + program + "' " + (wide ? cities : std::string()) + " >" + name +
                          ".out 2>" + name + ".err";
    int status = std::system(command.c_str());
    std::string err = slurp(name + ".err");
    std::remove((name + ".out").c_str());
    std::remove((name + ".err").c_str());
    if (wide) {
        std::remove((cities + ".CTY").c_str());
        std::remove((cities + ".t10").c_str());
    }
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "seed " + std::to_string(seed) + " (script kept as " + name + ".sws), status " +
               std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ":\n" + err;
    std::remove((name + ".sws").c_str());
    return "";
}

struct Run {
    unsigned seed;
    int actions;
    bool wide = false;
};

void PrintTo(const Run& r, std::ostream* os) { *os << "seed " << r.seed << ", " << r.actions << " actions" << (r.wide ? ", wide" : ""); }

class UndoSequence : public ::testing::TestWithParam<Run> {};

TEST_P(UndoSequence, ScreenComesBackAfterEachUndo) { EXPECT_EQ(play(GetParam().seed, GetParam().actions, GetParam().wide), ""); }

INSTANTIATE_TEST_SUITE_P(Seeds, UndoSequence,
                         ::testing::Values(Run{1, 12}, Run{2, 12}, Run{3, 12}, Run{4, 12}, Run{5, 12}, Run{6, 12}, Run{7, 12},
                                           Run{8, 12}, Run{9, 12}, Run{10, 12}, Run{11, 12}, Run{12, 12}, Run{13, 12},
                                           Run{14, 12}));

// Seeds that each found a fault once, kept as they were found: a re-picked
// name written again beside itself (15, and 127 by the Pt/Heading dial); Home
// pressed twice leaving a label (46); city dots lost when the lights and the
// Lat/Long lines (82) or the scale bar (194) come off out of order; the game
// asking to erase a map bare after an erased sea lane (39); an EquiDist
// circle with more pixels than the path's record held, left in part on the
// map by Erase (3052, in a long run).
INSTANTIATE_TEST_SUITE_P(Found, UndoSequence,
                         ::testing::Values(Run{15, 12}, Run{127, 12}, Run{46, 12}, Run{82, 12}, Run{194, 12}, Run{39, 12},
                                           Run{3052, 200}));

// The wider runs, with the window's cities, Clear map and overlay states.
INSTANTIATE_TEST_SUITE_P(Wide, UndoSequence,
                         ::testing::Values(Run{1, 12, true}, Run{2, 12, true}, Run{3, 12, true}, Run{4, 12, true}, Run{5, 12, true},
                                           Run{6, 12, true}, Run{1004, 200, true}));

// Wider seeds that each found a fault: the scale bar putting back the map
// from before Clear map (5029); a Home marker under the city window drawn
// over the window (5065); city lights switched on while the Lat/Long lines
// are up staying hidden under them (5054), or switched off taking the lines'
// marker with them (5081); the antipode's dash, wrapped round the map's
// edge, drawn over the window (5139); the name of a Home under the window
// written over the window's lines (5007); the Lat/Long lines drawn over the
// scale bar when switched on after it (5218), and a pixel of the bar in the
// lines' colour taken for the map under it, lost when the lines went (5114).
INSTANTIATE_TEST_SUITE_P(FoundWide, UndoSequence,
                         ::testing::Values(Run{5029, 12, true}, Run{5065, 12, true}, Run{5054, 12, true}, Run{5081, 12, true},
                                           Run{5139, 12, true}, Run{5007, 12, true}, Run{5218, 12, true}, Run{5114, 12, true}));

// Long runs: names switched many times, overlays stacked over earlier
// picks and labels.
INSTANTIATE_TEST_SUITE_P(LongRuns, UndoSequence, ::testing::Values(Run{1001, 200}, Run{1002, 200}, Run{1003, 250}));

// Seeds from SHORTWAY_SEEDS ("N" or "FIRST-LAST"); skipped when unset.
TEST(UndoSequenceMore, MoreSeeds) {
    const char* range = std::getenv("SHORTWAY_SEEDS");
    if (!range || !*range) GTEST_SKIP() << "SHORTWAY_SEEDS not set";
    unsigned first = 0, last = 0;
    int n = std::sscanf(range, "%u-%u", &first, &last);
    ASSERT_GE(n, 1) << range;
    if (n == 1) last = first;
    const char* count = std::getenv("SHORTWAY_ACTIONS");
    int actions = count && std::atoi(count) > 0 ? std::atoi(count) : 12;
    const char* wide = std::getenv("SHORTWAY_WIDE");
    int failed = 0;
    for (unsigned s = first; s <= last; s++) {
        std::string r = play(s, actions, wide && *wide == '1');
        if (!r.empty()) {
            failed++;
            ADD_FAILURE() << r;
        }
    }
    std::printf("%u seeds, %d failed\n", last - first + 1, failed);
}

}  // namespace

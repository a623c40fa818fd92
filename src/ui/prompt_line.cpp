// Numbered prompt-line messages.
#include "ui/prompt_line.h"

#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/stroke_font.h"

namespace {
// Only write_meter_demo reads this flag, to choose colour 2 or 15 for the words "Accuracy Meter".
int prompt_meter_dimmed = 0;
}

void set_prompt_meter_dimmed(int dimmed) { prompt_meter_dimmed = dimmed; }

// The single text row every message uses. show_prompt_line clears its pixel band,
// (0,463)-(639,479), before writing.
static constexpr int PROMPT_ROW = 30;
static constexpr int CURRENT = -1;   // keep the current text colour
static constexpr int NEXT = 0;       // continue where the last piece ended

// One stretch of a message. Column and colour are applied only when they are not the sentinels.
// For example, {57, 13, A} followed by {NEXT, 2, B} moves to column 57 once, writes A in colour
// 13, then writes B in colour 2 straight after A.
struct PromptPiece {
    int column;   // NEXT continues after the previous piece
    int colour;   // CURRENT keeps the text colour in force
    const char* text;
};

// Links a public message number to its pieces. count is filled in by the MESSAGE macro below.
struct PromptMessage {
    int number;
    const PromptPiece* pieces;
    int count;
};

#define ARROWS "\x1B\x18\x19\x1A"

// Arrays are named after the message number they serve; msg115 serves PROMPT_PREP_NO_ESC. Numbers
// 1, 6, 23 and 99 have no array because show_prompt_line draws them by other means, and 0 has
// none, so it leaves the line clear.
static const PromptPiece msg2[] = {
    {57, 13, "<S> "}, {NEXT, 2, "\xAEPath?\xAF "}, {NEXT, 14, "<Enter>"}};
static const PromptPiece msg3[] = {{16, CURRENT, "[L]|[R]|<AnyKey>"}};
static const PromptPiece msg4[] = {{24, 11, "MathError    "}, {NEXT, 6, "<AnyKey> resumes..."}};
static const PromptPiece msg5[] = {
    {56, 14, "<S> "}, {NEXT, 2, "\xAERadius?\xAF "}, {NEXT, 6, "<Enter>"}};
static const PromptPiece msg7[] = {
    {52, 15, " <S>ave path "}, {NEXT, 6, "/ "}, {NEXT, 2, "<Enter> erase"}};
static const PromptPiece msg8[] = {
    {24, 7, "[L]|<" ARROWS ">   "}, {NEXT, 13, "<Enter>Draw  "}, {NEXT, 11, "[Exit]|<Esc>"}};
static const PromptPiece msg9[] = {{37, 6, "[L] Select   "}, {NEXT, 11, "[CANCEL]|<Esc>"}};
static const PromptPiece msg10[] = {{24, 6, "CreatingFile"}};
static const PromptPiece msg11[] = {{24, 11, "<Q> or [STOP] to exit program"}};
static const PromptPiece msg12[] = {{24, 2, "<AnyKey> for time/fault graph."}};
static const PromptPiece msg13[] = {
    {24, 15, "First, position mouse.  "}, {NEXT, 10, "  Start: [L] or <Enter>"}};
static const PromptPiece msg14[] = {
    {1, 13, "Move: mouse, keys <" ARROWS "><1379> "},
    {NEXT, 15, " <Space> repos mouse  "},
    {NEXT, 11, "[L] or <Esc> to end."}};
static const PromptPiece msg15[] = {
    {24, 2, "Press mouse [L] to prep..."}, {NEXT, 6, "Release [L] to begin.     "},
    {NEXT, 11, "Esc"}};
// Same words as msg15 but without the Esc piece and without any colour set, so they appear in
// whatever text colour is in force. show_prompt_line also skips clearing for this number, so the
// text goes over what is already on the line.
static const PromptPiece msg115[] = {
    {24, CURRENT, "Press mouse [L] to prep..."}, {NEXT, CURRENT, "Release [L] to begin.     "}};
static const PromptPiece msg16[] = {{37, 6, "Release [L] to begin!"}};
static const PromptPiece msg17[] = {
    {24, 2, "Continue this game?  "}, {NEXT, 10, "<Y>es  "}, {NEXT, 11, "<N>o"}};
// The first piece sits at column 5. The second piece jumps to column 24 with an explicit column
// instead of NEXT, leaving a gap between them.
static const PromptPiece msg18[] = {
    {5, 1, ".............."}, {24, 11, "Timed out.   "}, {NEXT, 2, "10 sec. max. "},
    {NEXT, 2, "             "}, {NEXT, 1, "<AnyKey>"}};
static const PromptPiece msg19[] = {
    {5, 1, "..<Any>[L|R].."}, {24, 11, "3 faults "}, {NEXT, 6, "in this round    "},
    {NEXT, 2, "(One second penalty)"}};
static const PromptPiece msg20[] = {
    {1, 6, "To receive medals: target-ID mode needs 60+ entries. "},
    {NEXT, 2, "(Otherwise, game is same.)"}};
// The second part always starts at column 50, whatever the length of the first part.
static const PromptPiece msg21[] = {{24, 11, "Problem opening file."}, {50, 2, "Check disk space."}};
static const PromptPiece msg22[] = {
    {5, 13, "Best times with no faults.      "}, {NEXT, 2, "Best time with one fault.      "},
    {NEXT, 1, "<AnyKey>"}};
static const PromptPiece msg24[] = {
    {5, 2, "*Results - by round and overall - may be printed or saved if you wish.    "}};
static const PromptPiece msg25[] = {
    {24, 2, "Use keys <7>,<4>,<1> or <9>,<6>,<3> to cross Dateline."}};

// The element count comes from the array's size, so the argument must be a real array and not a
// pointer.
#define MESSAGE(n, pieces) {n, pieces, (int)(sizeof pieces / sizeof pieces[0])}

// Searched in order by number, so the order of entries does not matter. If a number appeared
// twice, only its first entry would ever be shown.
static const PromptMessage messages[] = {
    MESSAGE(PROMPT_PATH_CHOOSER, msg2),
    MESSAGE(PROMPT_CLUE_KEYS, msg3),
    MESSAGE(PROMPT_MATH_ERROR, msg4),
    MESSAGE(PROMPT_RADIUS_CHOOSER, msg5),
    MESSAGE(PROMPT_SAVE_OR_ERASE, msg7),
    MESSAGE(PROMPT_HEADING_DIAL, msg8),
    MESSAGE(PROMPT_RADIUS_PANEL, msg9),
    MESSAGE(PROMPT_CREATING_FILE, msg10),
    MESSAGE(PROMPT_QUIT_KEYS, msg11),
    MESSAGE(PROMPT_GRAPH_NEXT, msg12),
    MESSAGE(PROMPT_ROUTE_START, msg13),
    MESSAGE(PROMPT_ROUTE_MOVE, msg14),
    MESSAGE(PROMPT_PREP, msg15),
    MESSAGE(PROMPT_PREP_NO_ESC, msg115),
    MESSAGE(PROMPT_RELEASE_TO_BEGIN, msg16),
    MESSAGE(PROMPT_CONTINUE_GAME, msg17),
    MESSAGE(PROMPT_TIMED_OUT, msg18),
    MESSAGE(PROMPT_THREE_FAULTS, msg19),
    MESSAGE(PROMPT_MEDAL_CAVEAT, msg20),
    MESSAGE(PROMPT_FILE_PROBLEM, msg21),
    MESSAGE(PROMPT_BEST_TIMES, msg22),
    MESSAGE(PROMPT_RESULTS, msg24),
    MESSAGE(PROMPT_DATELINE_KEYS, msg25),
};

// Each vga_out_text continues from where the previous one ended. That is what lets NEXT pieces
// follow one another without a position call.
static void write_pieces(const PromptPiece* pieces, int count) {
    for (int i = 0; i < count; i++) {
        const PromptPiece& p = pieces[i];
        if (p.column != NEXT) vga_set_text_position(PROMPT_ROW, p.column);
        if (p.colour != CURRENT) vga_set_text_color(p.colour);
        vga_out_text(p.text);
    }
}

// The key strip of the resting state, in stroke letters.
static void draw_key_strip(int first_colour, int other_colour) {
    // Saves the font size and puts it back at the end, so a caller that draws stroke text
    // afterwards keeps its own size.
    int size = current_font_size();
    select_font_size(8);
    vga_set_color(first_colour);
    draw::label(33, 475, "<F1> OneLine Notes");
    select_font_size(3);
    vga_set_color(other_colour);
    draw::label(184, 475, "<F2>CTY");
    draw::label(237, 475, "files");
    draw::label(288, 475, "<F3>MultiPath");
    draw::label(392, 475, "<F4>SeaLanes");
    draw::label(497, 475, "<F5>DistFile ");
    draw::label(601, 475, "<D>");
    select_font_size(size);
}

// Writes three one-character pieces in colours 10, 7 and 6 from column 2, then the meter words in
// the dimmed or bright colour, then the rest of the line. The readings in the text are fixed
// characters, not values computed here.
static void write_meter_demo() {
    static const PromptPiece arrows[] = {
        {2, 10, "\x18"}, {NEXT, 7, "\x18"}, {NEXT, 6, "\x18"}};
    write_pieces(arrows, 3);
    vga_set_text_color(prompt_meter_dimmed ? 2 : 15);
    vga_out_text("Accuracy Meter");
    static const PromptPiece rest[] = {
        {24, 6, "(FYI) Mouse now points to exactly: 0\xF8x 0\xF8       "},
        {NEXT, 2, "<AnyKey>"}};
    write_pieces(rest, 2);
}

void show_prompt_line(int n) {
    // The cursor is hidden for the whole redraw and shown again at the end, whatever number is
    // passed.
    mouse_cursor(0);
    // These two messages add to what is already on the line, so the black fill of the band is
    // skipped for them.
    if (n != PROMPT_CLUE_KEYS && n != PROMPT_PREP_NO_ESC) {
        vga_set_color(0);
        vga_rectangle(VGA_FILL, 0, 463, 639, 479);
    }
    if (n == PROMPT_RESTING || n == PROMPT_STRIP) {
        draw_key_strip(13, 6);
    } else if (n == PROMPT_UNDER_CLUE) {
        draw_key_strip(2, 1);
    } else if (n == PROMPT_METER_DEMO) {
        write_meter_demo();
    } else {
        if (n == PROMPT_FILE_PROBLEM) speaker_beep();
        // Numbers missing from the table, PROMPT_CLEAR among them, leave only the cleared band.
        for (const PromptMessage& m : messages) {
            if (m.number == n) {
                write_pieces(m.pieces, m.count);
                break;
            }
        }
    }
    // Because mouse_cursor(1) shows the cursor only if it is hidden, the line ends with the cursor
    // shown even if it was hidden before the call, unless the cursor is frozen.
    mouse_cursor(1);
}

// Writes the message from column 24 of the prompt row, then blocks until any key is pressed. The
// keyboard is flushed first, so a key pressed before the message appeared cannot dismiss it.
void show_file_failure(const char* what, const char* name, const char* why) {
    speaker_beep();
    show_prompt_line(PROMPT_CLEAR);
    // show_prompt_line ends with the cursor shown, so it is hidden again before writing directly
    // to the screen.
    mouse_cursor(0);
    vga_set_text_position(30, 24);
    vga_set_text_color(11);
    vga_out_text("*** ");
    vga_out_text(what);
    vga_out_text(": ");
    vga_set_text_color(2);
    vga_out_text(name);
    vga_set_text_color(11);
    // why defaults to null, and then the part in brackets is left out.
    if (why) {
        vga_out_text(" (");
        vga_out_text(why);
        vga_out_text(")");
    }
    vga_out_text(" ***");
    mouse_cursor(1);
    flush_keyboard();
    wait_for_key(0);
    show_prompt_line(PROMPT_RESTING);
}

// Clue texts: three lines of exactly 27 characters each (code page 437),
// each followed by a NUL.
#include "ui/clue_texts.h"

const char clue_texts[CLUE_COUNT][CLUE_TEXT_BYTES] = {
    // 0: top toggle: city lights
    {"                           " "\0"
     "Toggle city-display lights." "\0"
     "                           "},
    // 1: top toggle: grid
    {"                           " "\0"
     "  Toggle background grid.  " "\0"
     "                           "},
    // 2: top toggle: Set GMT
    {"Adjust Greenwich Mean Time." "\0"
     "Other local times will have" "\0"
     "the same offset as GMT.    "},
    // 3: top toggle: antipode
    {"The antipode is the point  " "\0"
     "on the opposite side of the" "\0"
     "globe from the mouse.      "},
    // 4: mode box Pt-to-Pt / Pt/Heading
    {"Pt-to-Pt: Home to End.     " "\0"
     "Pt/Heading: start @ Home,  " "\0"
     " following initial heading."},
    // 5: mode box PATH / EquiDist
    {"'PATH' for 2 modes at left." "\0"
     "'EquiDist' is the circle at" "\0"
     " set distance from a point."},
    // 6: mode box CitiesOnly / AllSurface
    {"Selection of points:       " "\0"
     "    1: only the cities     " "\0"
     "    2: any point on the map"},
    // 7: mode box ShortWay / GreatCircle
    {"Short Way goes from Home to" "\0"
     "End only.  Great Circle    " "\0"
     "continues around back Home."},
    // 8: GMT setting
    {"Press mouse [L] on right   " "\0"
     "arrow to decrease GMT. Left" "\0"
     "arrow advances. 'OK' = OK  "},
    // 9: city window (CitiesOnly)
    {"Use <arrows>/bar to scroll." "\0"
     "            OR             " "\0"
     "Press [L] on desired city. "},
    // 10: rest of the main screen; city window area while AllSurface
    {"Buttons: [Left], [Right]   " "\0"
     "  [L]: select (cities, etc)" "\0"
     "  [R]: clue (within a box) "},
    // 11: heading selection
    {"Select initial heading for " "\0"
     "a great circle trip.  Click" "\0"
     "on number (if OK) or EXIT. "},
    // 12: radius selection
    {"Use [-]/[+] (or: <->/<+>)  " "\0"
     "to set radius (in mi/km.)  " "\0"
     "Click [L] on number (if OK)"},
    // 13: erase/save path prompt
    {"    <Enter> to erase, or   " "\0"
     "    <S>     to save path.  " "\0"
     "    - Ditto for radius -   "},
    // 14: heading keys
    {" Use arrows to set heading." "\0"
     "     Then:  <Enter> OK, Go." "\0"
     "            <Esc>   Cancel."},
    // 15: radius keys
    {"<+>/<->  Set radius (mi/km)" "\0"
     "<Enter>  Do circle  <M>/<K>" "\0"
     "<Esc>    Cancel            "},
    // 16: SCROLL box
    {"Scrolling for city window. " "\0"
     "SCROLL value is 'rotor'.   " "\0"
     "  (Other is 'stator.')     "},
    // 17: left-side scroll arrows
    {"FastFwd, Fwd, Rev, FastRev." "\0"
     "Motion depends on SCROLL.  " "\0"
     " (Scroll the Drum/Window?) "},
    // 18: STOP box
    {"                           " "\0"
     "       Quit Program        " "\0"
     "                           "},
    // 19: OneLine icon
    {"       INTRODUCTION        " "\0"
     " Overview of the ShortWay  " "\0"
     "    modes and options.     "},
    // 20: OneLine notes viewer
    {"Use mouse in lieu of up/dn " "\0"
     "arrow keys.  Press [L] on  " "\0"
     "ESC to return to program.  "},
    // 21: <F2> CTY icon
    {"Load *.CTY file containing " "\0"
     "a different set of cities  " "\0"
     "and corresponding data.    "},
    // 22: DistFile refused
    {"(Create air-distance file.)" "\0"
     "  First: Select HOME city. " "\0"
     "(Req: Pt-to-Pt, CitiesOnly)"},
    // 23: mouse buttons
    {"([L]/[R] are mouse buttons)" "\0"
     " [L]eft: use for selecting " "\0"
     " [R]ight: help - inside box"},
    // 24: small-map (redraw) icon
    {"       Re-draws map.       " "\0"
     "                           " "\0"
     "  (This clears the map.)   "},
    // 25: mouse speed box
    {"    Change Mouse \"Speed\"   " "\0"
     "     (pointer response)    " "\0"
     "<F8>decrease   <F9>increase"},
    // 26: MultiPath icon
    {"    SUM of DISTANCES (\xE4)   " "\0"
     "Keeps list of termini, dis-" "\0"
     "tances for file. Turns on/f"},
    // 27: MultiPath refused
    {" The sum-of-distances (\xE4)  " "\0"
     " function works only in the" "\0"
     " point-to-point mode.      "},
    // 28: MultiPath end strip
    {"PrintFile - print it (now) " "\0"
     "Save File - store it 2 disk" "\0"
     "Exit \xE4 - return to program "},
    // 29: SeaLanes icon
    {" Use mouse and arrow/diag  " "\0"
     "keys (1-3-7-9) to plot ir- " "\0"
     "regular path. (Incl dist.) "},
    // 30: DATA box
    {"  <Z> Shows data for last  " "\0"
     "      path, IF available.  " "\0"
     "  (No data for EquiDist.)  "},
    // 31: print prompt of the .AIR file
    {"  Yes: Contents of the .AIR" "\0"
     "       file are printed.   " "\0"
     "  No:  -- no printout --   "},
    // 32: .AIR menu bar
    {" <Enter> Proceed with cre- " "\0"
     "       ating _.AIR file.   " "\0"
     " <F1> Help    <Esc> Return "},
    // 33: DATA icon
    {" Shows 'N.Pole' of recent  " "\0"
     "     great circle path and " "\0"
     "     other pertinent data. "},
    // 34: Write names icon
    {" Write out city's name once" "\0"
     "     it's been selected.   " "\0"
     " (That is, don't erase it.)"},
    // 35: keyboard-functions icon
    {" Display keyboard activat'n" "\0"
     " of toggles, icons, boxes. " "\0"
     "  (E.g., <F6> = Clear Map) "},
    // 36: Zones icon
    {" Display (approximate) time" "\0"
     "    zones at top of map.   " "\0"
     " Use SetGMT to adjust times"},
    // 37: Lat/Long icon
    {" Shows the extended lines  " "\0"
     " of lat., long. for the    " "\0"
     " currently active city.    "},
    // 38: DistFile icon
    {"Save distances and headings" "\0"
     "from Home to other cities  " "\0"
     "in the file \"(HOME).AIR\".  "},
    // 39: Scale icon
    {" Press [L] at Scale, then  " "\0"
     " release it where scale is " "\0"
     " to appear on map.         "},
    // 40: surface colour icon
    {"                           " "\0"
     "   Toggle surface color.   " "\0"
     "                           "},
    // 41: Olympics icon
    {"     ShortWay Olympics.    " "\0"
     " Race the timer to locate  " "\0"
     "  cities. Medals awarded.  "},
    // 42: game: example target
    {"     Example Target ID:    " "\0"
     "Name: Rome                 " "\0"
     "Desc: \"Eternal City\" C&LC,I"},
    // 43: game: ready and go prompt
    {" Ready next: press [L]     " "\0"
     "         Go: release [L]   " "\0"
     "   Bail out: <Esc>         "},
    // 44: game menu
    {" First-time Olympians:     " "\0"
     "     Begin with Practice.  " "\0"
     " Then proceed to the Games."},
    // 45: game: clear map
    {" Recommend: Yes.           " "\0"
     "   (This will clear debris " "\0"
     "   from the map.)          "},
    // 46: CTY file chooser
    {" Select *.CTY file to be   " "\0"
     "   loaded into program or  " "\0"
     "   exit (or read more.)    "},
    // 47: game results strip
    {" Print results right Now.  " "\0"
     " Save results to File.     " "\0"
     " Exit.                     "},
    // 48: player name
    {" Printouts available at end" "\0"
     " of each game.  A name will" "\0"
     " personalize results. (Opt)"},
    // 49: player name entry
    {"  Enter Olympian's name,   " "\0"
     "    e.g., Ted, Mary J.,    " "\0"
     "    Buddy, Sis, etc.       "},
    // 50: game sound
    {"     Audible tones when    " "\0"
     "        timer starts       " "\0"
     "         and stops.        "},
    // 51: clock
    {" (See Zones for 12/24 Hr)  " "\0"
     " Toggle time-of-day clock. " "\0"
     "      <H> for On/Off       "},
    // 52: Top Ten icon
    {"Shows the all-time Top Ten " "\0"
     "scores for default group or" "\0"
     "currently loaded *.CTY file"},
    // 53: command loop
    {"Press mouse's right button " "\0"
     "(\"[R]\") for a clue (such as" "\0"
     "this one) in any box/icon. "},
};

const int clue_text_colour[CLUE_COUNT] = {
    7, 6, 6, 15, 6, 14, 7, 13, 0, 14,
    14, 14, 6, 13, 14, 14, 14, 6, 11, 15,
    6, 6, 10, 15, 14, 15, 13, 6, 6, 13,
    6, 7, 14, 13, 6, 6, 15, 13, 10, 15,
    9, 6, 6, 6, 6, 6, 6, 0, 6, 15,
    6, 6, 13, 15,
};

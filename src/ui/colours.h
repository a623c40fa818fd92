// What the 16 palette indexes are drawn for. How each looks is set by the
// palette (map/palette_scheme), never by redrawing, so a screen draws a role
// with its index and the palette decides the colour. Several roles share an
// index; a number left bare in the drawing code is one whose role is only
// "a colour of this picture".
#pragma once

namespace colours {

constexpr int BACKGROUND = 0;     // the screen behind everything; drawing in it erases
constexpr int CAPTION = 1;        // captions, "Off of Map"
constexpr int READOUT = 2;        // read-out text
constexpr int KEPT_PATH = 2;      // paths kept on the map
constexpr int LATLONG_LINES = 2;  // the latitude and longitude lines through a city
constexpr int PANEL_FRAME = 3;    // the frames of the panels
constexpr int OCEAN = 4;
constexpr int LAND = 5;
constexpr int ICE = 6;            // the ice caps and Greenland
constexpr int CITY_DOT = 7;
constexpr int GRID = 8;           // the 10-degree grid
constexpr int EQUATOR = 9;        // equator, prime meridian, tropics and polar circles
constexpr int HOME = 10;          // Home, the departure heading
constexpr int END = 11;           // End, the arrival heading
constexpr int PANEL = 12;         // the panels' interiors
constexpr int PATH = 13;          // a path being drawn
constexpr int HIGHLIGHT = 13;
constexpr int TITLE = 14;         // titles
constexpr int CIRCLE = 14;        // equidistant circles
constexpr int POINTER = 15;       // the mouse pointer, strong highlights

}  // namespace colours

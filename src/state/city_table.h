// The active city set: up to 190 cities followed by three point entries
// (Home point, End point, the point being picked) at city_table.count + 0..2.
#pragma once
#include <cstdint>

#include "geo/projection.h"

constexpr int MAX_CITIES = 190;
constexpr int POINT_ENTRIES = 3;
constexpr int CITY_TABLE_SIZE = MAX_CITIES + POINT_ENTRIES;
constexpr int CITY_NAME_LENGTH = 12;
constexpr int DESCRIPTION_LENGTH = 55;
constexpr int NATION_LENGTH = 12;

enum { HOME_POINT_OFFSET = 0, END_POINT_OFFSET = 1, PICK_POINT_OFFSET = 2 };

struct CityRecord {
    char name[CITY_NAME_LENGTH];                // blank-padded, code page 437, no NUL
    float latitude;                             // decimal degrees once installed
    float longitude;
    int16_t zone_time;                          // local hhmm when GMT is 0000
    char description[DESCRIPTION_LENGTH];       // blank-padded
    char nation[NATION_LENGTH];                 // blank-padded
    int16_t label_place;                        // 0 = label not yet placed
    MapPoint map_point;                         // pixel of the dot
    int16_t dot_under_colour;                   // colour under the dot
};

struct CityTable {
    CityRecord entries[CITY_TABLE_SIZE];
    int count = 0;             // cities in the set
    int described_count = 0;   // cities with a description
    int page_step = 14;        // cities a page key moves the window by
    int dots_stale = 1;   // the dots' places and the colours under them need taking anew
};

extern CityTable city_table;

inline CityRecord& city_entry(int index) { return city_table.entries[index]; }

// Makes the built-in set active. fallback: announce it after a failed load.
void install_builtin_cities(int fallback);
// Degrees.minutes to decimal degrees, in place, for the cities' coordinates.
void convert_degrees_minutes();
// 55 - position of the first printable character among the first 50 of the
// description; 0 when there is none.
int description_length(int index);
void count_described_cities();
// Copies a text into a blank-padded field of the given width.
void set_padded_field(char* field, int width, const char* text);

// Plain-text form of a code-page-437 name byte (accents dropped).
char simplify_name_char(char c);
// Applies simplify_name_char to every name in the city table.
void simplify_city_names();

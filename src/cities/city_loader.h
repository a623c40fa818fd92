// Reading a city source file (.CTY) into the city table: the signature
// "SHORTWAY" and then fixed records of 103 characters, at most 190 read.
#pragma once
#include <cstdio>

#include "state/city_table.h"
#include "state/city_set.h"

enum { LOAD_AT_STARTUP = 0, LOAD_INTERACTIVE = 1 };

constexpr int CTY_SIGNATURE_LENGTH = 8;
constexpr int CTY_RECORD_LENGTH = 103;
// The most text a source file can give: the signature and 190 records.
constexpr int CTY_TEXT_MAX = CTY_SIGNATURE_LENGTH + MAX_CITIES * CTY_RECORD_LENGTH;

// How the last call of load_city_file ended.
enum {
    LOAD_READ = 0,          // the file's set is active
    LOAD_NO_NAME,           // no file named; nothing done
    LOAD_NOT_FOUND,         // the built-in set was installed instead
    LOAD_BAD_SIGNATURE,     // start-up: built-in set installed; interactive: set kept
    LOAD_TOO_FEW,           // interactive only: fewer than five cities, set kept
    LOAD_BAD_RECORD,        // interactive only: a record that cannot be used, set kept
};
int last_load_outcome();

// form LOAD_AT_STARTUP (text screen) or LOAD_INTERACTIVE (graphics screen,
// called by the chooser). Opens city_set.cty_file_dir + city_set.cty_file_name; once a set is
// read, city_set.cty_file_name is the name as found on disk. Returns the number of
// cities read, or -1 when no file was read. A record that cannot be used
// ends the program at start-up; a chosen file's is reported and the set kept.
int load_city_file(int form);

// The frame round the city-file icon (6 at rest, 13 while a file is read).
void outline_city_file_icon(int colour);

// Ends the program over a file whose data cannot be used.
[[noreturn]] void report_unusable_file();

// A source file's text after the DOS text-mode reading: CR LF becomes LF,
// Ctrl-Z ends it. At most CTY_TEXT_MAX characters are kept. Returns the
// length.
int read_source_text(FILE* f, char* text, int capacity);

// The records of a source text, parsed but not yet installed; coordinates
// still in degrees.minutes.
struct SourceRecords {
    int count;
    CityRecord records[MAX_CITIES];
};
enum { SOURCE_OK = 0, SOURCE_BAD_SIGNATURE = 1, SOURCE_BAD_RECORD = 2 };
// Checks the signature and parses the records. SOURCE_BAD_RECORD (with the
// failing record's index in bad_record) for a zone outside 0..2359, numbers
// that cannot be read, or coordinates off the globe; a short last record is
// used when its numbers can be read and dropped otherwise.
int parse_source_text(const char* text, int length, SourceRecords* out, int* bad_record);

// Top Ten file of a city file: the last three characters become "t10".
void topten_name_for(const char* cty_name, char* out, int out_size);

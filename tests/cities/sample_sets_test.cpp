// The sample city files as shipped: each is a playable set whose
// descriptions state only what the generator's data says (tools/citygen
// writes facts.tsv, the figures it read, beside itself).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cities/city_loader.h"

namespace {

// The root of the source tree, taken from the SHORTWAY_SOURCE_DIR macro; facts.tsv and the sample
// sets are read from beneath it.
const std::string SOURCE = SHORTWAY_SOURCE_DIR;
const char* const SETS[] = {"AFRICA.CTY", "EUROPE.CTY", "BIGCITY.CTY"};

// sets is a comma-separated list of set files. When figures is set, a description must give the
// rank and the population.
struct Fact {
    std::string sets, name, country;
    long population;
    bool capital, figures;
};

std::vector<Fact> read_facts() {
    std::ifstream in(SOURCE + "/tools/citygen/facts.tsv", std::ios::binary);
    // EXPECT rather than ASSERT: a missing file yields an empty vector, which the caller's
    // ASSERT_FALSE catches.
    EXPECT_TRUE(in) << "no tools/citygen/facts.tsv";
    std::vector<Fact> facts;
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and lines starting with # are skipped. Each row needs seven tab-separated
        // cells, of which the first six are read; std::stol throws on a population cell that is
        // not a number.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, '\t');) f.push_back(cell);
        EXPECT_EQ(f.size(), 7u) << line;
        if (f.size() != 7) continue;
        facts.push_back({f[0], f[1], f[2], std::stol(f[3]), f[4] == "1", f[5] == "1"});
    }
    return facts;
}

std::string trimmed(const char* p, int n) {
    std::string s(p, (size_t)n);
    // For an all-blank field, find_last_not_of gives npos, and npos + 1 wraps to 0, so everything
    // is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

bool in_set(const Fact& f, const std::string& set) {
    // Wrapping both sides in commas keeps one set name from matching inside a longer one.
    return ("," + f.sets + ",").find("," + set + ",") != std::string::npos;
}

// A population as the descriptions write it.
std::string written_population(long pop) {
    char s[32];
    // Rounds to the nearest hundred below 10000 and to the nearest thousand from there up. 9960
    // uses steps of 100, giving 10000, so it is written "10,000". 256927 + 500 = 257427, and the
    // thousands step takes that to 257000.
    long step = pop >= 10000 ? 1000 : 100;
    long n = (pop + step / 2) / step * step;
    if (n >= 1000000) {
        // The million form rounds pop itself to tenths of a million: 12691836 + 50000 = 12741836,
        // and dividing by 100000 gives 127, written as 12.7. For 999999 the rounded n reaches
        // 1000000, so it is written "1.0 million".
        std::snprintf(s, sizeof s, "%ld.%ld million", (pop + 50000) / 100000 / 10, (pop + 50000) / 100000 % 10);
        return s;
    }
    if (n >= 1000)
        std::snprintf(s, sizeof s, "%ld,%03ld", n / 1000, n % 1000);
    else
        std::snprintf(s, sizeof s, "%ld", n);
    return s;
}

SourceRecords read_set(const std::string& set) {
    static char text[CTY_TEXT_MAX];
    SourceRecords records{};
    FILE* f = std::fopen((SOURCE + "/data/cities/" + set).c_str(), "rb");
    // On a missing file it returns no records, so the remaining sets are still checked.
    EXPECT_NE(f, nullptr) << set;
    if (!f) return records;
    int n = read_source_text(f, text, CTY_TEXT_MAX);
    std::fclose(f);
    int bad = -1;
    EXPECT_EQ(parse_source_text(text, n, &records, &bad), SOURCE_OK) << set << " record " << bad;
    return records;
}

}  // namespace

TEST(SampleSets, EachIsPlayableWithDescriptionsForEveryCity) {
    for (const char* set : SETS) {
        SourceRecords r = read_set(set);
        // the Olympics need 60 active (and 60 described) cities for medals
        EXPECT_GE(r.count, 60) << set;
        EXPECT_LE(r.count, MAX_CITIES) << set;
        for (int i = 0; i < r.count; i++) {
            const CityRecord& c = r.records[i];
            std::string name = trimmed(c.name, CITY_NAME_LENGTH);
            // Only the first 50 description bytes are searched for text.
            std::string shown(c.description, 50);
            EXPECT_NE(shown.find_first_not_of(' '), std::string::npos) << set << ": " << name << " has no description";
            // A name has no double blank and no leading blank.
            EXPECT_EQ(name.find("  "), std::string::npos) << set << ": " << name;
            EXPECT_NE(name[0], ' ') << set;
        }
    }
}

TEST(SampleSets, DescriptionsStateTheRankAndPopulationOfTheGeneratorsData) {
    std::vector<Fact> facts = read_facts();
    ASSERT_FALSE(facts.empty());
    // Groups: 2 is a capital's country, 5 a capital's rank, 6 a non-capital's rank, 7 that city's
    // country, 8 the country of a city with no rank, and 10 the population.
    const std::regex form(
        "(Capital of (.+?)(, (its )?(largest|2nd largest|3rd largest) city)?|"
        "(Largest|2nd largest|3rd largest) city of (.+?)|City in (.+?))(; pop\\. (.+))?");
    for (const char* set : SETS) {
        SourceRecords r = read_set(set);
        int listed = 0;
        for (const Fact& f : facts) listed += in_set(f, set);
        // facts.tsv must list each set's cities one row per record.
        EXPECT_EQ(listed, r.count) << set << ": facts.tsv lists another set of cities";
        for (int i = 0; i < r.count; i++) {
            const CityRecord& c = r.records[i];
            std::string name = trimmed(c.name, CITY_NAME_LENGTH);
            std::string nation = trimmed(c.nation, NATION_LENGTH);
            std::string text = trimmed(c.description, DESCRIPTION_LENGTH);
            const Fact* fact = nullptr;
            for (const Fact& f : facts)
                if (in_set(f, set) && f.name == name) fact = &f;
            ASSERT_NE(fact, nullptr) << set << ": " << name << " is not in facts.tsv";
            std::smatch m;
            ASSERT_TRUE(std::regex_match(text, m, form)) << set << ": " << name << ": \"" << text << "\"";

            std::string country = m[2].matched ? m[2].str() : m[7].matched ? m[7].str() : m[8].str();
            // The country in the text may match either facts.tsv or the record's nation field.
            EXPECT_TRUE(country == fact->country || country == nation) << name << ": " << text;
            EXPECT_EQ(m[2].matched, fact->capital) << set << ": " << name << ": " << text;

            // rank by population within the country; facts.tsv holds each
            // country's three largest cities
            int rank = 1;
            // rank is 1 plus the number of cities in the same country with a larger population;
            // equal populations share a rank.
            for (const Fact& other : facts)
                if (other.country == fact->country && other.population > fact->population) rank++;
            std::string claim = m[5].matched ? m[5].str() : m[6].matched ? m[6].str() : "";
            // For "2nd" and "3rd", the first character minus '0' gives 2 or 3; no rank claim gives
            // 0.
            int claimed = claim.empty() ? 0 : (claim == "largest" || claim == "Largest") ? 1 : claim[0] - '0';
            // A rank is claimed only when figures is set and the rank is 3 or better.
            int expected = fact->figures && rank <= 3 ? rank : 0;
            EXPECT_EQ(claimed, expected) << set << ": " << name << " ranks " << rank << " in " << fact->country << ": "
                                         << text;

            if (fact->figures) {
                EXPECT_TRUE(m[10].matched) << set << ": " << name << " has no population: " << text;
                EXPECT_EQ(m[10].str(), written_population(fact->population)) << set << ": " << name;
            } else {
                EXPECT_FALSE(m[10].matched) << set << ": " << name << ": " << text;
            }
        }
    }
}

TEST(SampleSets, PopulationsAreWrittenAsTheDescriptionsRoundThem) {
    struct Case {
        long pop;
        const char* text;
    } cases[] = {
        {637, "600"},       {5197, "5,200"},       {9960, "10,000"},        {256927, "257,000"},
        {605344, "605,000"}, {999999, "1.0 million"}, {1049999, "1.0 million"}, {12691836, "12.7 million"},
    };
    for (const Case& c : cases) EXPECT_EQ(written_population(c.pop), c.text) << c.pop;
}

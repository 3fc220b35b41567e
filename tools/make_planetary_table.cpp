// Writes the packed planetary table from the Swiss Ephemeris: geocentric tropical longitudes and
// the mean node at 0h UT, rounded to whole arc-minutes.
//
//     make_planetary_table <ephemeris folder> <output file>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <swephexp.h>

#include "planetary_table.h"

namespace {

// Blocks from 20 December 1499 to beyond the end of 2100, with room for the readers' look-ahead.
constexpr int BlockCount = 6870;

constexpr int BodyOfTable[TableBodyCount] = {SE_SUN,     SE_MOON,    SE_MERCURY,  SE_VENUS,
                                             SE_MARS,    SE_JUPITER, SE_SATURN,   SE_URANUS,
                                             SE_NEPTUNE, SE_PLUTO,   SE_MEAN_NODE};

struct Counts {
    long files = 0;
    long moshier = 0;
};

bool AppendSample(std::vector<unsigned char>& out, double jd, int body, Counts& counts) {
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
    const int flags = swe_calc_ut(jd, body, SEFLG_SWIEPH, xx, serr);
    if (flags < 0) {
        std::cerr << "make_planetary_table: " << serr << "\n";
        return false;
    }
    // Outside the files' years the library falls back to its built-in Moshier ephemeris.
    ++((flags & SEFLG_SWIEPH) ? counts.files : counts.moshier);
    long minutes = std::lround(xx[0] * 60) % 21600;
    if (minutes < 0)
        minutes += 21600;
    out.push_back(static_cast<unsigned char>(minutes & 0xFF));
    out.push_back(static_cast<unsigned char>(minutes >> 8));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_planetary_table <ephemeris folder> <output file>\n";
        return 2;
    }
    std::string ephePath = argv[1];
    swe_set_ephe_path(ephePath.data());

    std::vector<unsigned char> table;
    table.reserve(std::size_t(BlockCount) * BlockBytes);
    Counts counts;
    for (int k = 0; k < BlockCount; ++k) {
        for (int i = 0; i < TableBodyCount; ++i) {
            for (int day = 0; day < DaysPerBlock; day += BodyStepDays[i]) {
                if (!AppendSample(table, PlanetaryTableStartJD + 32.0 * k + day, BodyOfTable[i], counts))
                    return 1;
            }
        }
    }
    swe_close();

    const std::filesystem::path target = argv[2];
    const std::filesystem::path temporary = target.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(table.data()), std::streamsize(table.size()));
        if (!file) {
            std::cerr << "make_planetary_table: cannot write " << temporary << "\n";
            return 1;
        }
    }
    std::filesystem::rename(temporary, target);
    std::cout << "make_planetary_table: " << BlockCount << " blocks, " << counts.files
              << " samples from the ephemeris files, " << counts.moshier << " from the Moshier ephemeris\n";
    return 0;
}

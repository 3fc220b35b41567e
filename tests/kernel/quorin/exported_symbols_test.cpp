/*
 * Checks that each kernel library in the program folder exports exactly its listed entry points,
 * plus the symbols of the exception classes that callers catch. DynamicSymbols reads the
 * demangled, defined dynamic symbols through nm. IsExceptionClassSymbol admits the members,
 * typeinfo and vtables of those classes. The test splits each library's symbols into the expected
 * exports and everything else, and everything else must be empty.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using testing::Contains;
using testing::IsEmpty;

namespace {

// The demangled names of the dynamic symbols that a library of the program folder defines.
std::vector<std::string> DynamicSymbols(const char* library) {
    // The path is single-quoted for the shell. If nm prints nothing on stdout, the list is empty
    // and the test fails on the missing exports.
    const std::string command =
        "nm -D --defined-only -C '" + (std::filesystem::path(SELVARIN_DIST_DIR) / library).string() + "'";
    std::vector<std::string> names;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return names;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        // "address type name"
        std::string text = line;
        // nm prints the address, a space, a one-letter type and a space, so the name starts three
        // characters past the first space. The length leaves out the trailing newline.
        const std::size_t type = text.find(' ');
        if (type == std::string::npos || text.size() < type + 3)
            continue;
        names.push_back(text.substr(type + 3, text.find_last_not_of('\n') - type - 2));
    }
    pclose(pipe);
    return names;
}

bool IsExceptionClassSymbol(const std::string& name) {
    // The prefix X:: takes every member of X, constructors included, but not another class whose
    // name merely starts with X.
    for (const std::string type : {"CException", "CRequire", "CEnsure", "CCheck", "CDatabaseError"}) {
        if (name.starts_with(type + "::") || name == "typeinfo for " + type ||
            name == "typeinfo name for " + type || name == "vtable for " + type)
            return true;
    }
    return false;
}

} // namespace

TEST(KernelLibraries, ShowTheirExportsAndTheExceptionClassesOnly) {
    const struct {
        const char* library;
        std::set<std::string> exports;
    } cases[] = {
        {"libquorin.so",
         {"CreateUser",
          "DeleteUser",
          "SetLang",
          "SetCurrentTimeZone",
          "SetCurrentLocation",
          "GetShortTrend",
          "GetHourTrend",
          "GetMonthTrend",
          "GetYearTrend",
          "GetGraph",
          "GetTrendText",
          "GetHourText",
          "GetQuestion",
          "GetAnswer",
          "GetPlanetSignText",
          "GetPlanetHouseText",
          "GetSign",
          "GetHouse",
          "GetPlanetPos",
          "GetHousePos",
          "GetAppointment",
          "SetAppointment",
          "DeleteAppointment",
          "GetAppointmentNo",
          "GetMonthAppInfo",
          "ClearMem"}},
        {"libmaltice.so", {"GetFactory"}},
        {"libbrevan.so", {"GetPathMdb", "GetPhyFactory"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> symbols = DynamicSymbols(c.library);
        std::set<std::string> exports;
        std::vector<std::string> others;
        for (const std::string& name : symbols) {
            // Matches go into a set, so a name printed twice still compares equal to the expected
            // set.
            if (c.exports.contains(name))
                exports.insert(name);
            else if (!IsExceptionClassSymbol(name))
                others.push_back(name);
        }
        EXPECT_EQ(exports, c.exports) << c.library;
        EXPECT_THAT(others, IsEmpty()) << c.library;
        // The caller catches these by type.
        for (const char* type : {"typeinfo for CRequire", "typeinfo for CDatabaseError"})
            EXPECT_THAT(symbols, Contains(type)) << c.library;
    }
}

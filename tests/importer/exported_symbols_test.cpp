#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

// The installer finds the two entry points by name; nothing else of the library is visible.
TEST(ImportLibrary, ExportsExactlyTheTwoEntryPoints) {
    FILE* pipe = popen("nm -D --defined-only '" SELVARIN_DIST_DIR "/libondrix.so'", "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text = line;
        text.erase(text.find_last_not_of('\n') + 1);
        names.insert(text.substr(text.rfind(' ') + 1));
    }
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(names, (std::set<std::string>{"SetAppDefaultLanguage", "ShowUI"}));
}

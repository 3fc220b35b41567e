/*
 * Checks ResolvePathCase: each part of a relative path is matched against existing entries under
 * the folder in any case, and a part not found is kept as given, so a missing name still yields a
 * full path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "file_lookup.h"
#include "temp_dir.h"

TEST(ResolvePathCase, FindsEachPartInAnyCaseAndKeepsWhatIsMissing) {
    TempDir dir;
    std::filesystem::create_directories(dir / "Art");
    std::ofstream(dir / "Art" / "Splash.png") << "x";
    const std::string folder = dir.str() + "/";
    EXPECT_EQ(ResolvePathCase(folder, "ART/SPLASH.PNG"), (dir / "Art" / "Splash.png").string());
    EXPECT_EQ(ResolvePathCase(folder, "Art/Splash.png"), (dir / "Art" / "Splash.png").string());
    EXPECT_EQ(ResolvePathCase(folder, "art/Missing.png"), (dir / "Art" / "Missing.png").string());
    EXPECT_EQ(ResolvePathCase(folder, "NoFolder/x.png"), (dir / "NoFolder" / "x.png").string());
}

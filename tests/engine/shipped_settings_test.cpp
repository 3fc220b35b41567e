#include <gtest/gtest.h>

#include <filesystem>

#include "ini_file.h"
#include "kiv_setup.h"
#include "temp_dir.h"

namespace {

const std::string StandardFile = std::string(SELVARIN_SOURCE_DIR) + "/data/KIV.STD";

// The sections that the settings object writes back.
const char* const WrittenSections[] = {"System", "Startup", "Languages", "Windows", "Analyse",
                                       "PrintOptions", "PrintLayout", "WheelDrawing", "Interpretation"};

} // namespace

// The shipped standard uses the keys and value forms that the settings object writes: loading it
// and writing everything back gives the same values, and no written key is missing from it.
TEST(ShippedSettings, StandardFileMatchesTheSettingsObject) {
    TKivSetup setup("/program/", "/unused/KIV.INI");
    setup.LoadFromIni(StandardFile);
    TempDir dir;
    const std::string written = (dir / "KIV.INI").string();
    setup.SaveToIni(written, true, setup.Startup);

    const TIniFile standard(StandardFile);
    const TIniFile saved(written);
    for (const char* section : WrittenSections) {
        for (const auto& [key, value] : saved.ReadSectionValues(section)) {
            EXPECT_TRUE(standard.ValueExists(section, key)) << section << " " << key;
            const std::string shipped = standard.ReadString(section, key, "");
            // An empty value means the default, which a placement writes in full.
            if (!shipped.empty()) EXPECT_EQ(shipped, value) << section << " " << key;
        }
        for (const auto& [key, value] : standard.ReadSectionValues(section))
            if (!key.starts_with("Country")) EXPECT_TRUE(saved.ValueExists(section, key)) << section << " " << key;
    }
}

TEST(ShippedSettings, LanguagesEndWithSelected) {
    TKivSetup setup("/program/", "/unused/KIV.INI");
    setup.LoadFromIni(StandardFile);
    ASSERT_EQ(setup.Languages.Count(), 2);
    EXPECT_EQ(setup.GetLanguageCodeOf(1), "UK");
    EXPECT_EQ(setup.GetLanguageName(1), "English");
    EXPECT_EQ(setup.GetLanguageCodeOf(2), "DK");
    EXPECT_EQ(setup.GetLanguageName(2), "Dansk");
    EXPECT_EQ(setup.Selected, 1);
    const auto languages = TIniFile(StandardFile).ReadSectionValues("Languages");
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages.back().first, "Selected");
}

/*
 * Checks where the language component gets its tokens and when it reports a change. Tokens come
 * first from the country's KIV_xx.TXT file in the program folder, else from an assigned help
 * table, else from the OnGetTokens event. A successful load makes the component active and fires
 * OnChange once. Switching country reloads only while active, and a country without tokens leaves
 * the previous code and texts in place. Reading the interface font from the standard file and
 * walking a form's owned components are checked too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "help_data_set.h"
#include "language.h"
#include "memory_stream.h"
#include "temp_dir.h"

namespace {

// Writes in binary mode so the text's line ends reach the file unchanged.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A HELP table in memory: Helpno → HelpText.
class FakeHelpTable : public THelpDataSet {
public:
    std::map<std::string, std::string> records;
    bool opened = false;

    void Open() override { opened = true; }
    // Locate keeps the found record in current_ and FieldText reads through it, so FieldText must
    // come only after a Locate that returned true.
    bool Locate(std::string_view field, std::string_view value) override {
        // These expectations check that the language looks records up by Helpno and reads
        // HelpText.
        EXPECT_EQ(field, "Helpno");
        current_ = records.find(std::string(value));
        return current_ != records.end();
    }
    std::string FieldText(std::string_view field) override {
        EXPECT_EQ(field, "HelpText");
        return current_->second;
    }

private:
    std::map<std::string, std::string>::iterator current_;
};

class LanguageTest : public ::testing::Test {
protected:
    TempDir folder;
    std::string Folder() const { return folder.str() + "/"; }
    // A language component of the test's program folder that counts its change events.
    std::unique_ptr<TLanguage> MakeLanguage() {
        auto language = std::make_unique<TLanguage>(nullptr, Folder());
        // Counts into the fixture, so changes covers every component a test makes; a test that
        // makes several resets it between them.
        language->OnChange = [this](TObject*) { ++changes; };
        return language;
    }
    int changes = 0;
};

} // namespace

TEST_F(LanguageTest, SourcesInOrder) {
    FakeHelpTable help;
    help.records["11000"] = "12=\"from the help table\"";
    // The event writes one token line that includes the country code it was given, then rewinds
    // the stream to position 0.
    const auto fromEvent = [](TObject*, const std::string& code, TMemoryStream& ms) {
        ms.WriteText("12=\"from the event for " + code + "\"");
        ms.SetPosition(0);
    };

    // Each case says which sources exist, whether loading succeeds, and what token 12 must read.
    struct Case {
        bool file, table, tableRecord, event;
        bool loads;
        const char* text;
    };
    const Case cases[] = {
        {true, true, true, true, true, "from the file"},
        {false, true, true, true, true, "from the help table"},
        // An assigned help table without the record gives nothing; the event is not asked.
        {false, true, false, true, false, ""},
        {false, false, false, true, true, "from the event for UK"},
        {false, false, false, false, false, ""},
    };
    for (const Case& c : cases) {
        // The file and the record are reset at the top of each pass, so no case sees what the
        // previous one left.
        std::filesystem::remove(folder / "KIV_UK.TXT");
        if (c.file) WriteFile(folder / "KIV_UK.TXT", "12=\"from the file\"\n");
        help.records.erase("11000");
        // The record sits under Helpno 11000, the key the language asks for in these cases.
        if (c.tableRecord) help.records["11000"] = "12=\"from the help table\"";
        auto language = MakeLanguage();
        language->HelpTable = c.table ? &help : nullptr;
        if (c.event) language->OnGetTokens = fromEvent;
        language->SetCountry("UK");
        language->SetActive(true);
        // Loading succeeds exactly when a source gives tokens, and only then is one change event
        // fired; when nothing loads, token 12 is empty.
        EXPECT_EQ(language->Active(), c.loads) << c.text;
        EXPECT_EQ(changes, c.loads ? 1 : 0) << c.text;
        EXPECT_EQ(language->GetToken(12), c.text);
        changes = 0;
    }
}

TEST_F(LanguageTest, ActiveWithLinesButNoTokenLine) {
    // A file holding only a comment line still counts as loaded, so the component becomes active;
    // an empty file does not, which LoadTokens reports as false.
    WriteFile(folder / "KIV_UK.TXT", "; only a comment\n");
    auto language = MakeLanguage();
    language->SetCountry("UK");
    language->SetActive(true);
    EXPECT_TRUE(language->Active());
    WriteFile(folder / "KIV_UK.TXT", "");
    EXPECT_FALSE(language->LoadTokens());
}

TEST_F(LanguageTest, ActiveWritesAndEvents) {
    WriteFile(folder / "KIV_UK.TXT", "12=\"Sun\"\n");
    auto language = MakeLanguage();
    // A new component starts with country XX, so activating looks for KIV_XX.TXT and stays
    // inactive without it.
    EXPECT_EQ(language->GetCountry().str(), "XX");
    language->SetActive(true);  // no KIV_XX.TXT
    EXPECT_FALSE(language->Active());

    language->SetCountry("UKX");  // only two characters count
    EXPECT_EQ(language->GetCountry().str(), "UK");
    EXPECT_EQ(language->GetToken(12), "");  // inactive: nothing loaded yet
    language->SetActive(true);
    // A second SetActive(true) while active loads nothing and fires no event, so changes stays at
    // 1.
    language->SetActive(true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(language->GetToken(12), "Sun");

    // Switching off keeps the loaded tokens and fires no event.
    language->SetActive(false);
    EXPECT_FALSE(language->Active());
    EXPECT_EQ(language->GetToken(12), "Sun");
    EXPECT_EQ(changes, 1);

    // An empty country finds no file, so activation fails.
    language->SetCountry("");
    language->SetActive(true);
    EXPECT_FALSE(language->Active());
}

TEST_F(LanguageTest, CountrySwitch) {
    WriteFile(folder / "KIV_UK.TXT", "12=\"Sun\"\n");
    WriteFile(folder / "KIV_DK.TXT", "12=\"Sol\"\n");
    auto language = MakeLanguage();
    language->SetCountry("UK");
    language->SetActive(true);
    ASSERT_EQ(changes, 1);

    language->SetCountry("DK");
    // While active, a new code reloads at once and fires one event; setting the same code again
    // does nothing.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(language->GetToken(12), "Sol");
    language->SetCountry("DK");
    EXPECT_EQ(changes, 2);

    // A language without tokens: the previous code and its texts stay, no change event.
    language->SetCountry("FR");
    EXPECT_EQ(language->GetCountry().str(), "DK");
    EXPECT_EQ(language->GetToken(12), "Sol");
    EXPECT_TRUE(language->Active());
    EXPECT_EQ(changes, 2);

    // Inactive, the code is only stored.
    language->SetActive(false);
    language->SetCountry("FR");
    EXPECT_EQ(language->GetCountry().str(), "FR");
    EXPECT_EQ(changes, 2);
}

TEST_F(LanguageTest, InterfaceFontFromTheStandardFile) {
    auto language = MakeLanguage();
    // Before any country is set, the values are an empty font name, charset 1, bold on and size
    // -1; the first SetCountry replaces them with what [Screen] gives.
    EXPECT_EQ(language->GetFontName(), "");
    EXPECT_EQ(language->Charset(), 1);
    EXPECT_TRUE(language->Bold());
    EXPECT_EQ(language->FontSize(), -1);

    // Without the standard file the defaults of [Screen] hold.
    language->SetCountry("UK");
    EXPECT_EQ(language->Charset(), 0);
    EXPECT_EQ(language->GetFontName(), "");

    WriteFile(folder / "KIV.STD", "[Screen]\nCharset=238\nFont=DejaVu Sans\nBold=0\nSize=10\n");
    // Setting the code the component already has skips the read, so the file written just before
    // is seen only after switching to DK.
    language->SetCountry("UK");  // the same code reads nothing
    EXPECT_EQ(language->GetFontName(), "");
    language->SetCountry("DK");
    EXPECT_EQ(language->Charset(), 238);
    EXPECT_EQ(language->GetFontName(), "DejaVu Sans");
    EXPECT_FALSE(language->Bold());
    EXPECT_EQ(language->FontSize(), 10);
}

namespace {

// A captioned component with a hint, standing for a control.
struct Captioned : TComponent {
    using TComponent::TComponent;
    std::string caption = "design";
    std::string hint = "design hint";
    std::string fontName = "design font";
};

} // namespace

TEST_F(LanguageTest, TranslationWalksTheOwnedComponents) {
    // The translator applies only what the translation carries: a caption or hint when one is set,
    // and a font name when it is not empty, so everything else keeps its design value.
    RegisterTranslator<Captioned>([](Captioned& c, const TTranslation& t) {
        if (t.Caption) c.caption = *t.Caption;
        if (t.Hint) c.hint = *t.Hint;
        if (!t.Font.Name.empty()) c.fontName = t.Font.Name;
    });
    WriteFile(folder / "KIV_UK.TXT", "5=\"five\"\n7=\"seven\"\n");
    WriteFile(folder / "KIV.STD", "[Screen]\nFont=DejaVu Sans\n");
    auto language = MakeLanguage();
    language->SetCountry("UK");
    language->SetActive(true);

    // A plain component serves as the form, because the walk follows ownership and not the control
    // kind.
    TComponent form(nullptr);
    const auto add = [](TComponent* owner, int tag) {
        auto* c = new Captioned(owner);
        c->SetTag(tag);
        return c;
    };
    // Tag 5 has a token; the untagged component is still walked, so its child tagged 7 is
    // translated; -7 sets a hint; 1999 lies beyond the tokens; 2000 stops the walk, so its own
    // child is never visited.
    Captioned* five = add(&form, 5);
    Captioned* untagged = add(&form, 0);
    Captioned* hinted = add(&form, -7);
    Captioned* last = add(&form, 1999);
    Captioned* stop = add(&form, 2000);
    Captioned* insideStop = add(stop, 5);
    Captioned* nested = add(untagged, 7);

    language->TranslateForm(form);
    EXPECT_EQ(five->caption, "five");
    EXPECT_EQ(five->fontName, "DejaVu Sans");
    EXPECT_EQ(untagged->caption, "design");
    EXPECT_EQ(nested->caption, "seven");
    EXPECT_EQ(hinted->hint, "seven");
    EXPECT_EQ(hinted->caption, "design");
    EXPECT_EQ(last->caption, "");  // still tagged, but tokens end at 1500
    EXPECT_EQ(stop->caption, "design");
    EXPECT_EQ(stop->fontName, "design font");
    EXPECT_EQ(insideStop->caption, "design");

    // Test display replaces each caption with its tag in brackets, while the hint of tag -7 keeps
    // its token text.
    language->SetTestDisplay(true);
    language->TranslateForm(form);
    EXPECT_EQ(five->caption, "[5]");
    EXPECT_EQ(nested->caption, "[7]");
    EXPECT_EQ(hinted->hint, "seven");
}

/*
 * Tests that report layouts in the text form load, that bad layouts are refused, and that loaded
 * layouts render to preview pages. Each test writes or copies a layout and calls LoadReportLayout,
 * which fills the fixture's report pointer and form. The test then either looks up components by
 * name or renders the report with RenderReportToPreview into TReportPages. A refused load must
 * leave report and form null and show exactly one error box, which the tests read from the shown
 * list of the ScriptedBoxes member. Helper functions build the longer bad layouts: deep nesting,
 * links on a detail band, link chains and embedded bitmap data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include "al_controls.h"
#include "al_report.h"
#include "bitmap.h"
#include "canvas.h"
#include "forms.h"
#include "kiv_data.h"
#include "pdf_page.h"
#include "report_layout.h"
#include "report_run.h"
#include "scripted_boxes.h"
#include "temp_dir.h"

namespace {

class ReportLayoutTest : public ::testing::Test {
protected:
    // Writes in binary mode, so "\n" stays one byte and embedded NUL bytes reach the file. The
    // temporary stream is flushed and closed at the end of its statement, before the path is
    // returned. The returned full path is what error messages must begin with.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Holds every file a test writes, including the copied "Data" folder. Writing the same name
    // again overwrites the earlier layout.
    TempDir dir;
    // Records the message boxes raised while loading. Tests that load several layouts clear shown
    // before each one, so the count belongs to one load.
    ScriptedBoxes boxes;
    // Out-parameters of LoadReportLayout. After a refused load the tests expect both to be null
    // again.
    TAlReport* report = nullptr;
    std::unique_ptr<TForm> form;
};

TEST_F(ReportLayoutTest, TheShippedLayoutLoadsWithEveryNamedFieldAndPrintsThePageNumber) {
    // The first start copies it from the program folder into the user's "Data" folder.
    CopyMissingFiles(std::string(SELVARIN_DIST_DIR) + "/Data", (dir / "Data").string());
    // The expected path names the folder "Data" exactly as it was copied, whatever case the lookup
    // in ReportLayoutFile asks for.
    const std::string file = ReportLayoutFile(dir.str());
    EXPECT_EQ(file, (dir / "Data" / "trendData.dfm").string()) << "\"data\" finds \"Data\"";
    ASSERT_TRUE(LoadReportLayout(file, report, form));
    // A successful load raises no box at all.
    EXPECT_TRUE(boxes.shown.empty());

    // Counts the TAlReport components among all of the form's components; the layout must hold
    // exactly one.
    int reports = 0;
    for (int i = 0; i < form->ComponentCount(); ++i)
        reports += dynamic_cast<TAlReport*>(form->Components(i)) != nullptr;
    EXPECT_EQ(reports, 1);
    // A null result of the cast means the name is missing or belongs to another class; either one
    // fails with that name.
    for (const char* name : {"m_userdetails", "m_dateTFrom", "m_dateTTo", "AlLabel1", "AlLabel5", "m_dateTitle",
                             "m_dateTrend", "m_username", "AlLabel2"})
        EXPECT_NE(dynamic_cast<TAlField*>(form->FindComponent(name)), nullptr) << name;
    auto* page = dynamic_cast<TAlSysField*>(form->FindComponent("AlSysField1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->DataType(), alr_PageNum);
    auto* title = dynamic_cast<TAlField*>(form->FindComponent("m_dateTitle"));
    auto* trend = dynamic_cast<TAlField*>(form->FindComponent("m_dateTrend"));
    // Both fields must share one band, and that band must be a detail band.
    EXPECT_EQ(title->Parent(), trend->Parent()) << "side by side in one detail band";
    EXPECT_EQ(static_cast<tAlBand*>(title->Parent())->BandType(), alr_Detail);

    FindReportAlField(*report, "M_DATETREND", "a trend");  // names without regard to case
    // The call sets the field's value list, so this field now prints one row.
    EXPECT_EQ(trend->Values, std::vector<std::string>{"a trend"});
    // An unknown name is passed only to show the call tolerates it; nothing is asserted about its
    // effect.
    FindReportAlField(*report, "no_such_field", "ignored");

    TReportPages pages;
    RenderReportToPreview(*report, pages);
    ASSERT_EQ(pages.size(), 1u);
    // After the render the system field prints the number of the single page.
    EXPECT_EQ(page->GetPrintText(), "1");
    EXPECT_EQ(AlPrinterInstance().Pages, nullptr) << "the page sink lets go of the preview's pages";
}

// One refused layout: a label for SCOPED_TRACE, the layout text, the line the message must name,
// and a piece of text the message must contain.
struct BadLayout {
    const char* what;
    std::string text;
    int line;
    const char* fault;
};

std::string Nested(int depth) {
    std::string text = "object F: TForm\n";
    for (int i = 0; i < depth; ++i)
        text += "object B" + std::to_string(i) + ": tAlBand\n";
    for (int i = 0; i <= depth; ++i)
        text += "end\n";
    return text;
}

// A detail band "D" with the field "F1" (lines 1 to 6), then the text, then the form's "end".
std::string DetailBand(const std::string& text) {
    // The form's closing "end" comes after text, so the objects in text are children of the form
    // and siblings of D.
    return "object F: TForm\n"
           " object D: tAlBand\n"
           "  BandType = alr_Detail\n"
           "  object F1: TAlField\n"
           "  end\n"
           " end\n" +
           text + "end\n";
}

// A link of the band "D" to the field "F1" with one more property (line 9).
std::string LinkOfD(const std::string& property) {
    return DetailBand(" object Lk: TAlDetailLink\n  GroupBand = D\n  " + property + "\n  DataSource = F1\n end\n");
}

// Links of the bands B0 to Bn, each printing the next band as its header and its footer: one
// drawing of B0 prints 2^(n+1) - 1 bands. The footer of link k is named on line 6 + 2 (n + 1) + 6 k + 4.
std::string LinkChain(int n) {
    std::string text;
    for (int i = 0; i <= n; ++i)
        text += " object B" + std::to_string(i) + ": tAlBand\n end\n";
    // Only n links exist, so Bn has no link and ends the chain.
    for (int i = 0; i < n; ++i) {
        const std::string next = "B" + std::to_string(i + 1);
        text += " object L" + std::to_string(i) + ": TAlDetailLink\n  GroupBand = B" + std::to_string(i) +
                "\n  GroupHeader = " + next + "\n  GroupFooter = " + next + "\n  DataSource = F1\n end\n";
    }
    return DetailBand(text);
}

// Picture data of a bitmap of one colour as the text form holds it.
std::string PictureData(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // The data starts with a length byte of 7 and the 7 characters of the class name. Then comes
    // the size of the BMP file in 4 bytes, then the file itself. All of it is written as uppercase
    // hex between braces.
    QByteArray data("\x07TBitmap");
    const auto size = quint32(file.size());
    // Little-endian order: a size of 0x0102 gives the bytes 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        data += char((size >> shift) & 0xFF);
    data += file;
    return "{" + data.toHex().toUpper().toStdString() + "}";
}

TEST_F(ReportLayoutTest, ABadLayoutAnswersFalseAfterOneMessageNamingTheFileAndTheLine) {
    const BadLayout cases[] = {
        {"syntax error", "object F: TForm\n  Caption = 'x'\n  Width 5\nend\n", 3, "\"=\" after \"Width\" expected"},
        {"unknown class", "object F: TForm\n  object X: TAlGadget\n  end\nend\n", 2, "unknown class \"TAlGadget\""},
        {"band on a band", "object F: TForm\n object A: tAlBand\n  object B: tAlBand\n  end\n end\nend\n", 3,
         "This component must be placed on a tForm."},
        {"label on the form", "object F: TForm\n  object L: TAlLabel\n  end\nend\n", 2,
         "This component must be placed on a tAlBand."},
        {"dangling name", "object F: TForm\n object K: TAlDetailLink\n  GroupBand = Nowhere\n end\nend\n", 3,
         "no component is named \"Nowhere\""},
        {"unknown property", "object F: TForm\n object A: tAlBand\n  Colour = clRed\n end\nend\n", 3,
         "unknown property \"Colour\""},
        {"truncated file", "object F: TForm\n object A: tAlBand\n  Top = 4\n", 4, "unexpected end of the file"},
        {"nested too deep", Nested(40), 33, "nested too deeply"},
        {"binary resource", std::string("TPF0\x06TForm\x00", 12), 1, "binary form resource"},
        // Links that led the run back into the band it was printing, until the stack overflowed.
        {"footer is its own band", LinkOfD("GroupFooter = D"), 9, "\"GroupFooter\" of \"Lk\" is its own GroupBand \"D\""},
        {"header is its own band", LinkOfD("GroupHeader = D"), 9, "\"GroupHeader\" of \"Lk\" is its own GroupBand \"D\""},
        {"links in a circle",
         DetailBand(" object G: tAlBand\n  BandType = alr_GroupFooter\n end\n"
                    " object L1: TAlDetailLink\n  GroupBand = D\n  GroupFooter = G\n  DataSource = F1\n end\n"
                    " object L2: TAlDetailLink\n  GroupBand = G\n  GroupFooter = D\n  DataSource = F1\n end\n"),
         17, "\"GroupFooter\" of \"L2\" leads back to the band \"D\""},
        {"links printing ever more bands", LinkChain(8), 6 + 2 * 9 + 6 * 2 + 4, "print more than 64 bands"},
        // Sizes that made the run draw bitmaps and texts of gigabytes.
        {"huge image", "object F: TForm\n object D: tAlBand\n  object I: tAlImage\n   Width = 60000\n   Stretch = False\n"
                       "  end\n end\nend\n",
         4, "\"Width\": a value from 0 to 5368 expected, found 60000"},
        {"height of all ones", "object F: TForm\n object D: tAlBand\n  Height = $FFFFFFFFFFFFFFFF\n end\nend\n", 3,
         "\"Height\": a value from 0 to 5368 expected, found -1"},
        {"negative width", DetailBand(" object S: tAlBand\n  Width = -5\n end\n"), 8, "found -5"},
        {"far position", "object F: TForm\n object D: tAlBand\n  object L: TAlLabel\n   Top = -9000\n  end\n end\nend\n", 4,
         "\"Top\": a value from -5368 to 5368 expected"},
        {"huge font", "object F: TForm\n object D: tAlBand\n  object L: TAlLabel\n   Font.Height = -60000\n  end\n end\nend\n", 4,
         "\"Font.Height\": a value from -5368 to 5368 expected"},
        {"huge pen", "object F: TForm\n object D: tAlBand\n  object S: TAlShape\n   Pen.Width = 10000\n  end\n end\nend\n", 4,
         "\"Pen.Width\""},
        {"huge bitmap",
         "object F: TForm\n object D: tAlBand\n  object I: tAlImage\n   Picture.Data = " +
             PictureData(6000, 1, Qt::red) + "\n  end\n end\nend\n",
         4, "a bitmap of at most 5368 x 5368 pixels expected"},
    };
    // Every case rewrites bad.dfm. The path in each message is therefore the same, and only the
    // line and the fault tell the cases apart.
    for (const BadLayout& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.shown.clear();
        const std::string path = Write("bad.dfm", c.text);
        EXPECT_FALSE(LoadReportLayout(path, report, form));
        EXPECT_EQ(report, nullptr);
        EXPECT_EQ(form, nullptr);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].type, mtError);
        const std::string& message = boxes.shown[0].text;
        // The message must start with the path, then ", line N: ", before any other text.
        EXPECT_EQ(message.find(path + ", line " + std::to_string(c.line) + ": "), 0u) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
}

// The bytes that a page's picture takes, played into a picture of its own.
qsizetype PictureBytes(TMetafile& page) {
    QPicture copy;
    QPainter painter(&copy);
    {
        TCanvas canvas;
        const TCanvasPaintScope scope(canvas, painter);
        page.Draw(canvas, {0, 0, page.Width(), page.Height()});
    }
    painter.end();
    // The size of the copy's recorded data stands for what drawing the page costs.
    return copy.size();
}

// Controls as large as the reader takes: an unstretched picture made a bitmap of the control's
// size, a word-wrapped label one pixel wide drew each of its words as a line of the page.
TEST_F(ReportLayoutTest, TheLargestControlsPrintIntoPagesOfBoundedSize) {
    // About 400 KiB of the word "trend" and a space, roughly 68,000 words.
    std::string words;
    while (words.size() < 400 * 1024)
        words += "trend ";
    const struct {
        const char* what;
        std::string control;
    } cases[] = {
        {"picture", "  object I: tAlImage\n   Width = 5368\n   Height = 5368\n   Stretch = False\n   Center = False\n"
                    "   Picture.Data = " + PictureData(20, 20, Qt::red) + "\n  end\n"},
        {"label", "  object L: TAlLabel\n   Width = 1\n   WordWrap = True\n   Caption = '" + words + "'\n  end\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A report component, then an expanding detail band 794 pixels wide and 200 pixels high
        // that holds the control of the case.
        const std::string path = Write("large.dfm", "object F: TForm\n object R: TAlReport\n end\n"
                                                    " object D: tAlBand\n  Width = 794\n  Height = 200\n"
                                                    "  ClipMode = cm_Expand\n" + c.control + " end\nend\n");
        ASSERT_TRUE(LoadReportLayout(path, report, form)) << (boxes.shown.empty() ? "" : boxes.shown[0].text);
        TReportPages pages;
        RenderReportToPreview(*report, pages);
        // However far the control expands the band, the run still yields one page.
        ASSERT_EQ(pages.size(), 1u) << "the band is cut at the page's end";
        // Each page's recorded drawing must stay under 1 MiB.
        EXPECT_LT(PictureBytes(*pages[0]), 1024 * 1024);
        // Draws the page at its own size into a bitmap, so pixels can be read at page coordinates.
        TBitmap surface(pages[0]->Width(), pages[0]->Height());
        surface.Canvas().StretchDraw({0, 0, surface.Width(), surface.Height()}, *pages[0]);
        if (std::string(c.what) == "picture") {
            // The 20 by 20 red picture is neither stretched nor centred, so it sits at the
            // top-left: (10, 10) falls inside it and (30, 30) falls outside it.
            EXPECT_EQ(surface.Canvas().Pixels(10, 10), clRed) << "the picture at its size in the corner";
            EXPECT_EQ(surface.Canvas().Pixels(30, 30), clWhite);
        }
    }
}

TEST_F(ReportLayoutTest, TheShippedLayoutPrintsACalendarPage) {
    // Loads the layout from the source tree's lowercase "data" folder, not from a copied user
    // folder.
    ASSERT_TRUE(LoadReportLayout(std::string(SELVARIN_SOURCE_DIR) + "/data/trendData.dfm", report, form));
    // m_dateTitle and m_dateTrend are named three times each, in alternating pairs of title and
    // text, the first pair empty.
    const std::pair<const char*, const char*> values[] = {
        {"m_userdetails", "Calendar Report for Ann Example born August 10, 1941 at 00:05 in London, England."},
        {"m_dateTFrom", "01-03-2027 00:00:00"},
        {"m_dateTTo", "02-03-2027 00:00:00"},
        {"AlLabel1", "to"},
        {"AlLabel5", "Date : "},
        {"m_dateTitle", ""},
        {"m_dateTrend", ""},
        {"m_dateTitle", "01-03-2027 00:00:00\rTransiting Jupiter positive your Sun\r"},
        {"m_dateTrend", "\r09:14 A day for plans that reach further than usual; others listen when you explain "
                        "what you want and why.\r"},
        {"m_dateTitle", "Transiting Saturn negative your Moon\r"},
        {"m_dateTrend", "17:40 Duties weigh more than feelings today; keep promises small and keep them.\r"},
        {"m_username", "Ann Example"},
        {"AlLabel2", "Page"},
        {"AlSysField1", "#Page#"},
    };
    for (const auto& [name, value] : values)
        FindReportAlField(*report, name, value);
    TReportPages pages;
    RenderReportToPreview(*report, pages);
    ASSERT_EQ(pages.size(), 1u);
    // Written to be looked at.
    const std::string base = std::string(SELVARIN_PAGES_DIR) + "/shipped_layout";
    // The folder is created first, because the PDF is written straight into it.
    std::filesystem::create_directories(SELVARIN_PAGES_DIR);
    DrawPdfPage(base + ".pdf", [&](TCanvas& canvas, int width, int height) {
        canvas.StretchDraw({0, 0, width, height}, *pages[0]);
    });
    // The result is the path of the rasterised page; an empty string means rasterising failed.
    EXPECT_FALSE(RasterisePdfPage(base + ".pdf", base).empty());
}

// A file that does not exist is refused without any message box.
TEST_F(ReportLayoutTest, AMissingFileAnswersFalseWithoutABox) {
    EXPECT_FALSE(LoadReportLayout((dir / "none.dfm").string(), report, form));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ReportLayoutTest, APathIsShownAsItIsNeverAsAFormat) {
    // The file name holds printf directives; the exact message shows they are printed as plain
    // text.
    const std::string path = Write("%s%n%d.dfm", "object F: TForm\n  Width = 'wide'\nend\n");
    EXPECT_FALSE(LoadReportLayout(path, report, form));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, path + ", line 2: \"Width\": an integer expected");
}

// Covers several parts of the text form. Quoted strings use '' for a quote and #13 for a carriage
// return, and + joins strings across lines. #230 yields the character æ. Class names match without
// regard to case (TALBAND), and colours use $ hex. Font styles are written as sets, and naming a
// band in a link sets that band's Link.
TEST_F(ReportLayoutTest, ValuesOfTheTextFormAreRead) {
    const std::string path = Write("values.dfm",
                                   "object F: TForm\n"
                                   "  Width = 700\n"
                                   "  object R: TAlReport\n"
                                   "    Papersize = alr_A5\n"
                                   "    ReportTitle = 'It''s'#13'two ' +\n"
                                   "      'lines'#230\n"
                                   "  end\n"
                                   "  object b: TALBAND\n"
                                   "    Top = 10\n"
                                   "    Height = 20\n"
                                   "    Color = $00FF8000\n"
                                   "    BandType = alr_Detail\n"
                                   "    AltColor = True\n"
                                   "    object f: TAlField\n"
                                   "      Font.Style = [fsBold, fsItalic]\n"
                                   "      Font.Name = 'DejaVu Serif'\n"
                                   "    end\n"
                                   "  end\n"
                                   "  object K: TAlDetailLink\n"
                                   "    GroupBand = b\n"
                                   "    DataSource = f\n"
                                   "  end\n"
                                   "end\n");
    ASSERT_TRUE(LoadReportLayout(path, report, form));
    EXPECT_EQ(report->Papersize(), alr_A5);
    EXPECT_EQ(report->ReportTitle(), "It's\rtwo lines\u00e6");
    auto* band = dynamic_cast<tAlBand*>(form->FindComponent("b"));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->Color(), TColor(0x00FF8000));
    EXPECT_EQ(band->Top(), 10);
    EXPECT_TRUE(band->AltColor());
    auto* field = dynamic_cast<TAlField*>(form->FindComponent("f"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Font().Style, fsBold | fsItalic);
    EXPECT_EQ(field->Font().Name, "DejaVu Serif");
    auto* link = dynamic_cast<TAlDetailLink*>(form->FindComponent("K"));
    EXPECT_EQ(band->Link, link);
    EXPECT_EQ(link->DataSource, field);
}

}  // namespace

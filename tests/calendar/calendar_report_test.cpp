/*
 * Tests the calendar report that the print-calendar command builds for Ann Lee's chart. SetUp
 * loads the shipped report layout, opens the wheel window, stores two appointments on 21 January
 * 2004 and points the printer at a PDF folder. Each test fills the dialog through WithDialog or
 * Report, which opens a preview. PrintPreview prints that preview, and the test reads back the
 * words of the PDF. The checks cover which contents appear and where, the date and footer lines,
 * the language of the names, the PDF's file name, the footer name's clipping, and how the command
 * handles a closed wheel window or a layout that cannot be loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QTimer>

#include "al_controls.h"
#include "al_preview.h"
#include "al_report.h"
#include "astro_utils.h"
#include "buttons.h"
#include "calendar_report_content.h"
#include "calendar_tab.h"
#include "date_picker.h"
#include "horoscope.h"
#include "kernel_binding.h"
#include "language.h"
#include "locale_formats.h"
#include "main_menu.h"
#include "main_window_fixture.h"
#include "menus.h"
#include "pdf_page.h"
#include "preview_form.h"
#include "print_calendar.h"
#include "print_dialog.h"
#include "printer.h"
#include "repeated_text.h"
#include "report_layout.h"
#include "screen.h"
#include "scripted_boxes.h"
#include "temp_appointments_db.h"
#include "wheel_window.h"

// Both cursors live in the screen's one table while the program runs.
static_assert(crMagnifier != TForm_KIV_Main::HelpCursor);

namespace {

namespace fs = std::filesystem;

// Which boxes of the dialog are checked: terminology, intro text, questions, hourly influences,
// appointment keywords, appointment text.
struct Contents {
    // Report copies these fields into the dialog's check boxes in this order: CheckBox2,
    // CheckBox1, CheckBox3, CheckBox4, CheckBox6, CheckBox5.
    bool terminology, intro, questions, hourly, keywords, body;
};
constexpr Contents Everything{true, true, true, true, true, true};

// Ann Lee's calendar report from the main window's print-calendar command, with the real kernel,
// a copy of the appointments database and the shipped layout; 21 January 2004 holds two
// appointments.
class CalendarReportTest : public MainWindowFixture {
protected:
    void SetUp() override {
        CreateMainWindow(900, 640);
        ProgramFolder = Dist;
        InstallWheelWindow();
        InstallCalendar();
        // The horoscope and the person globals describe the same birth, 10 August 1941 at 14:05 in
        // Aarhus. The report's person line is expected to show exactly that.
        THoroscope& h = *hub->KIV_Horoscope_1;
        h.SetFirstName("Ann");
        h.SetLastName("Lee");
        h.SetBirthDate(1941.0810);
        h.SetBirthTime(14.05);
        h.SetPlaceName("Aarhus");
        h.SetStateName("Denmark");
        CurPersonFirstName = "Ann", CurPersonLastName = "Lee", CurPersonTown = "Aarhus";
        CurPersonDay = 10, CurPersonMonth = 8, CurPersonYear = 1941;
        CurPersonHour = 14, CurPersonMinute = 5, CurPersonSecond = 0;
        CurPersonLongitude = -10.13, CurPersonLatitude = 56.09, CurPersonZone = -1.00, CurPersonSummer = 0;
        HereNowZone = -1.00, HereNowSummer = 0;
        // Eva Holm, the start-up person, is the name the footer is expected to carry.
        StartupPersonF = "Eva", StartupPersonL = "Holm", StartupPlace1 = "Odense";
        StartupDOB = "1950.0412,8.3", StartupLL = "-10.23,55.24", StartupZT = "-1,0";
        layoutFile = ReportLayoutFile(GetUserDataFolder());
        fs::create_directories(fs::path(layoutFile).parent_path());
        // The shipped layout overwrites any earlier copy, so every test starts from the same
        // layout file.
        fs::copy_file(Dist + "Data/trendData.dfm", layoutFile, fs::copy_options::overwrite_existing);

        hub->OpenWheelWindow();
        wheel = dynamic_cast<TWheelWin*>(hub->FWheelWin.Form());
        ASSERT_NE(wheel, nullptr);
        // The calendar tab's appointments for the day are loaded before the two test appointments
        // are stored.
        dynamic_cast<TCalendarTab&>(*wheel->Calendar()).getDayAppointments();
        StoreAppointment(KernelUserId, 0, 21, 1, 2004, 10, 0, "Bring the blue folder", "Meeting");
        StoreAppointment(KernelUserId, 0, 21, 1, 2004, 15, 30, "Call before leaving", "Dentist");

        // The printer's choice and folder are saved here and restored in TearDown. Meanwhile every
        // print goes to the PDF printer in the temporary folder.
        printer.savedIndex = Printer().PrinterIndex();
        printer.savedFolder = Printer().PdfFolder();
        Printer().SetPrinterIndex(Printer().PdfPrinterIndex());
        Printer().SetPdfFolder(pdfFolder.str());
    }
    void TearDown() override {
        // Previews are closed first, before the printer is restored and the wheel form and main
        // window are deleted.
        ClosePreviews();
        Printer().SetPrinterIndex(printer.savedIndex);
        Printer().SetPdfFolder(printer.savedFolder);
        if (TForm* form = hub->FWheelWin.Form())
            delete form;
        SetCalendarPaneFactory(nullptr);
        DestroyMainWindow();
    }

    // Runs the print-calendar command; steps act on the dialog while it is shown.
    void WithDialog(const std::function<void(TprntCal&)>& steps) {
        // The command blocks while the dialog is modal, so the steps are queued with a zero timer.
        // A dialog still modal after the steps is cancelled so that the command returns.
        QTimer::singleShot(0, [steps] {
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (auto* dialog = dynamic_cast<TprntCal*>(Screen->Forms(i)); dialog && dialog->Modal()) {
                    steps(*dialog);
                    if (dialog->Modal())
                        dialog->SetModalResult(mrCancel);
                }
        });
        MenuItemNamed(*hub, "PrintCaledar1").Click();
    }
    // The report of the days 20 to 20 + days - 1 of January 2004 with the contents checked.
    void Report(int days, const Contents& c) {
        // The dialog's period is 20 January to 20 + days - 1. For days = 3 that is 20 to 22
        // January. Clicking the print button ends with a preview.
        WithDialog([&](TprntCal& d) {
            d.DateTimePicker2->SetDate(EncodeDate(2004, 1, 20));
            d.DateTimePicker3->SetDate(EncodeDate(2004, 1, 20 + days - 1));
            d.CheckBox2->SetChecked(c.terminology);
            d.CheckBox1->SetChecked(c.intro);
            d.CheckBox3->SetChecked(c.questions);
            d.CheckBox4->SetChecked(c.hourly);
            d.CheckBox6->SetChecked(c.keywords);
            d.CheckBox5->SetChecked(c.body);
            d.prntBtnClick(d.prntBtn);
        });
    }
    static std::vector<TfrmPreview*> Previews() {
        std::vector<TfrmPreview*> previews;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* preview = dynamic_cast<TfrmPreview*>(Screen->Forms(i)))
                previews.push_back(preview);
        return previews;
    }
    static void ClosePreviews() {
        for (TfrmPreview* preview : Previews())
            delete preview;
    }
    // Prints every page of the one preview open; answers the PDF written.
    std::string PrintPreview() {
        // Answers an empty string when no preview is open. Using EXPECT rather than ASSERT lets
        // the function still return a value.
        std::vector<TfrmPreview*> previews = Previews();
        EXPECT_EQ(previews.size(), 1u);
        if (previews.empty())
            return {};
        // Any message box during printing is answered Yes, and the print dialog is accepted
        // without changes. The scripts apply only for this one print.
        ScriptedBoxes yes(mrYes);
        InstallPrintDialogScript([](const TPrintDialog&, TPrintChoice&) { return true; });
        previews[0]->btnPrintNowClick(previews[0]->btnPrintNow);
        InstallPrintDialogScript(nullptr);
        return Printer().LastDocumentPath();
    }
    static std::string PdfText(const std::string& pdf) {
        std::string text;
        for (const PdfWord& w : PdfWords(pdf))
            text += w.text + " ";
        return text;
    }
    // Formats the date with the system locale's short date format, as the report prints it.
    static std::string DateText(int day) {
        DateTimeFormats formats;
        formats.shortDate = SystemLocaleFormats().ShortDate;
        return ReportDateText(EncodeDate(2004, 1, day), formats);
    }
    static bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    static int Occurrences(const std::string& text, const std::string& part) {
        int n = 0;
        // The search restarts one character after each match, so overlapping matches are counted
        // too.
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    TempAppointmentsDb db;
    TempDir pdfFolder;
    std::string layoutFile;
    TWheelWin* wheel = nullptr;
    // The printer's index and PDF folder from before SetUp.
    struct {
        int savedIndex = -1;
        std::string savedFolder;
    } printer;
};

TEST_F(CalendarReportTest, AThreeDayReportWithEverythingPrintsTheDaysPagesAsPreviewed) {
    Report(3, Everything);
    const std::vector<TfrmPreview*> previews = Previews();
    ASSERT_EQ(previews.size(), 1u);
    TfrmPreview& preview = *previews[0];
    EXPECT_EQ(preview.Previewer->Page(), 1);
    // The preview opens on page 1 of at least two pages, and its panel shows the position as
    // "1/pages".
    const int pages = preview.Previewer->PageCount();
    EXPECT_GE(pages, 2);
    EXPECT_EQ(preview.Panel1->Caption(), "1/" + std::to_string(pages));
    EXPECT_EQ(preview.Owner(), nullptr) << "owned by the application";
    EXPECT_FALSE(preview.Modal());
    preview.SetBounds(0, 0, 931, 694);
    QApplication::processEvents();
    fs::create_directories(SELVARIN_GRAB_DIR);
    preview.Widget()->window()->grab().toImage().save(SELVARIN_GRAB_DIR "/report_preview.png");

    const std::string pdf = PrintPreview();
    ASSERT_FALSE(pdf.empty());
    // The PDF must have as many pages as the preview showed.
    EXPECT_EQ(int(PdfPageSizes(pdf).size()), pages);
    EXPECT_FALSE(RasterisePdfPage(pdf, SELVARIN_GRAB_DIR "/report_page1", true).empty());

    const std::string text = PdfText(pdf);
    for (const char* part : {"Calendar Report for Ann Lee born August 10, 1941 at 14:05 in Aarhus, Denmark.",
                             "Transiting", "Q1.", "A3.", "Meeting", "Bring the blue folder", "10:00", "15:30",
                             "Dentist", "Eva Holm", "Page"})
        EXPECT_TRUE(Holds(text, part)) << part;
    for (int day : {20, 21, 22})
        EXPECT_TRUE(Holds(text, DateText(day))) << day;
    EXPECT_FALSE(Holds(text, "~"));
    // Each footer carries its own page number to the right of "Page".
    const std::vector<PdfWord> words = PdfWords(pdf);
    for (int page = 1; page <= pages; ++page) {
        // A "Page" word counts as numbered when a word on the same page reads that page's number,
        // lies within 2 points of the label's top and starts to the right of the label.
        const auto numbered = [&](const PdfWord& label) {
            return label.page == page && label.text == "Page" &&
                   std::any_of(words.begin(), words.end(), [&](const PdfWord& number) {
                       return number.page == page && number.text == std::to_string(page) &&
                              std::abs(number.yMin - label.yMin) < 2 && number.xMin > label.xMax;
                   });
        };
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), numbered)) << "page " << page;
    }
}

TEST_F(CalendarReportTest, ChosenContentsPrintWithoutEndMarksAndUnderTheirDates) {
    // firstDayDates counts the times 20 January's date is printed. With intro text there are two,
    // the header's and the day's. With appointment text alone there is only the header's, since
    // both appointments fall on the 21st.
    const struct {
        const char* what;
        Contents contents;
        std::vector<std::string> present, absent;
        int firstDayDates;  // the header holds the first day's date too
    } cases[] = {
        // Before, each trend text without a title shifted the titles and left "~" at the end.
        {"intro text alone", {false, true, false, false, false, false}, {DateText(20)}, {"~"}, 2},
        // Before, appointments alone carried no date.
        {"appointment text alone",
         {false, false, false, false, false, true},
         {DateText(21), "10:00", "Bring the blue folder", "15:30", "Call before leaving"},
         {"~", "Meeting"},
         1},
    };
    // Each case prints its own report, and its preview is closed before the next case.
    for (const auto& c : cases) {
        Report(3, c.contents);
        const std::string text = PdfText(PrintPreview());
        for (const std::string& part : c.present)
            EXPECT_TRUE(Holds(text, part)) << c.what << ": " << part;
        for (const std::string& part : c.absent)
            EXPECT_FALSE(Holds(text, part)) << c.what << ": " << part;
        EXPECT_EQ(Occurrences(text, DateText(20)), c.firstDayDates) << c.what << ": the header's date and the day's";
        ClosePreviews();
    }
}

TEST_F(CalendarReportTest, AnAppointmentPrintsItsTimeThenItsBodyOnTheNextLine) {
    // A two-day report, 20 and 21 January, with only the appointment text, so the 21st's date
    // line, time and body can be found by their words.
    Report(2, {false, false, false, false, false, true});
    const std::vector<PdfWord> words = PdfWords(PrintPreview());
    const auto at = [&](const std::string& text) {
        for (const PdfWord& w : words)
            if (w.text == text)
                return w;
        ADD_FAILURE() << text << " not printed";
        return PdfWord{};
    };
    // The first word of the date line: the day's number, as the date format begins with it.
    const PdfWord date = at(DateText(21).substr(0, 2)), time = at("10:00"), body = at("Bring");
    // The test treats a larger y as lower on the page. The time must be below the date line and
    // the body below the time, and both must start at the same left edge within 1 point.
    EXPECT_LT(date.yMax, time.yMax);
    EXPECT_LT(time.yMax, body.yMax);
    EXPECT_NEAR(time.xMin, body.xMin, 1.0);
}

TEST_F(CalendarReportTest, ARunInEnglishAfterADanishOnePrintsEnglishNames) {
    // The Danish run comes first. Then the English run checks that no Danish planet name remains
    // from it.
    hub->KIV_Language->SetCountry("DK");
    Report(1, {true, true, false, false, false, false});
    const std::string danish = PdfText(PrintPreview());
    EXPECT_TRUE(Holds(danish, "Kalenderrapport for Ann Lee født August 10, 1941 kl. 14:05")) << danish;
    EXPECT_TRUE(Holds(danish, "Transit ")) << danish;
    ClosePreviews();
    hub->KIV_Language->SetCountry("UK");
    Report(1, {true, true, false, false, false, false});
    const std::string english = PdfText(PrintPreview());
    EXPECT_TRUE(Holds(english, "Transiting")) << english;
    for (const char* danishName : {"Sol ", "Måne", "Merkur", "Neptun", "Måneknude"})
        EXPECT_FALSE(Holds(english, danishName)) << danishName;
}

// Every report printed from its preview was "Preview.pdf", the next "Preview (2).pdf".
TEST_F(CalendarReportTest, ThePrintedFileIsNamedAfterTheReportAndItsPerson) {
    // The file is named after the report's title and the person in each language. The preview's
    // caption must stay "Preview".
    const struct {
        const char* language;
        const char* file;
    } cases[] = {{"UK", "Calendar Report for Ann Lee.pdf"}, {"DK", "Kalenderrapport for Ann Lee.pdf"}};
    for (const auto& c : cases) {
        hub->KIV_Language->SetCountry(c.language);
        Report(1, {false, true, false, false, false, false});
        const std::string pdf = PrintPreview();
        EXPECT_EQ(pdf, (pdfFolder / c.file).string()) << c.language;
        EXPECT_EQ(PdfPageSizes(pdf).size(), std::size_t(Previews()[0]->Previewer->PageCount()));
        EXPECT_EQ(Previews()[0]->Caption(), "Preview") << "the window keeps its caption";
        ClosePreviews();
    }
}

// With the wheel window closed, the command must not show the dialog at all. While the dialog
// shows, its parameters are read from PrintCalParams.
TEST_F(CalendarReportTest, TheCommandOpensTheDialogOnlyWhileTheWheelWindowIsOpen) {
    const struct {
        bool wheelOpen;
        bool dialog;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        if (!c.wheelOpen) {
            wheel->Close();
            QApplication::processEvents();
        }
        bool shown = false;
        WithDialog([&](TprntCal& d) {
            shown = true;
            EXPECT_EQ(PrintCalParams.PersonLine,
                      "Calendar Report for Ann Lee born August 10, 1941 at 14:05 in Aarhus, Denmark.");
            EXPECT_EQ(PrintCalParams.FooterName, "Eva Holm");
            EXPECT_EQ(PrintCalParams.UserNo, KernelUserId);
            EXPECT_EQ(d.Caption(), "Print Calendar");
        });
        EXPECT_EQ(shown, c.dialog) << "wheel window open: " << c.wheelOpen;
    }
}

// A start-up person whose stored birth no chart takes was named in the footer while the windows
// showed Here and Now.
TEST_F(CalendarReportTest, TheFooterNamesNoStartupPersonWhoseBirthNoChartTakes) {
    // The start-up birth is set to values no chart accepts. The footer must then be empty rather
    // than naming Eva Holm.
    StartupDOB = "99999999.9999,999.99";
    WithDialog([](TprntCal&) { EXPECT_EQ(PrintCalParams.FooterName, ""); });
}

// A wide start-up name ran from the footer's left edge off the paper, and "Page 1" was drawn
// over it.
TEST_F(CalendarReportTest, TheFooterNameIsCutInsideItsCellBesideThePageNumber) {
    TAlReport* report = nullptr;
    std::unique_ptr<TForm> layout;
    ASSERT_TRUE(LoadReportLayout(layoutFile, report, layout));
    const TAlField& cell = *ReportAlField(*report, "m_username");
    // 595.28 points is the width of an A4 page. Dividing it by the layout form's width converts
    // the layout's units to PDF points, so the name cell's edges can be compared with the PDF's
    // words.
    const double pointsPerDot = 595.28 / layout->Width();
    const double cellLeft = cell.Left() * pointsPerDot, cellRight = (cell.Left() + cell.Width()) * pointsPerDot;

    const struct {
        std::string first, last;
        bool cut;
    } cases[] = {
        {"Eva", "Holm", false},
        // Letters of several bytes that the tests' font set holds, so that the text read back from the
        // PDF is the text printed (the PDF engine's text of characters beyond the BMP reads back as gaps).
        {Repeated("Ærø", 20), Repeated("Ωμέγα", 16), true},
    };
    for (const auto& c : cases) {
        StartupPersonF = c.first, StartupPersonL = c.last;
        Report(1, {true, true, false, false, false, false});
        const std::string pdf = PrintPreview();
        const std::vector<PdfWord> words = PdfWords(pdf);
        const auto page = std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Page"; });
        ASSERT_NE(page, words.end()) << c.first;
        std::string shown;
        double right = 0;
        bool numbered = false;
        for (const PdfWord& w : words) {
            // Only words on page 1 within 2 points of the Page label's line are kept, leaving out
            // the label itself. The "1" to the label's right is the page number; the rest make up
            // the footer name.
            if (w.page != 1 || std::abs(w.yMin - page->yMin) > 2 || &w == &*page)
                continue;
            if (w.text == "1" && w.xMin > page->xMax) {
                numbered = true;
                continue;
            }
            shown += (shown.empty() ? "" : " ") + w.text;
            EXPECT_GE(w.xMin, cellLeft - 1) << w.text;
            right = std::max(right, w.xMax);
        }
        EXPECT_TRUE(numbered) << c.first;
        EXPECT_LE(right, cellRight + 1) << shown;
        EXPECT_LT(right, page->xMin) << shown;
        // A cut name must end in "...", begin like the full name, and reach past the middle of the
        // cell, so the cell is used and not just cut short early.
        if (c.cut) {
            ASSERT_TRUE(shown.ends_with("...")) << shown;
            EXPECT_TRUE((c.first + " " + c.last).starts_with(shown.substr(0, shown.size() - 3))) << shown;
            EXPECT_GT(right, (cellLeft + cellRight) / 2) << "the cell is used: " << shown;
            EXPECT_FALSE(RasterisePdfPage(pdf, SELVARIN_GRAB_DIR "/report_wide_name", true).empty());
        } else {
            EXPECT_EQ(shown, c.first + " " + c.last);
        }
        ClosePreviews();
    }
}

// A missing layout gives one message. A malformed one gives a message naming the file and a line,
// then the same load message. The last message must be an error, and the dialog must close without
// a preview.
TEST_F(CalendarReportTest, ALayoutThatCannotBeLoadedIsReportedAndOpensNoPreview) {
    const struct {
        const char* what;
        const char* content;  // nullptr: no file
        std::vector<std::string> messages;
    } cases[] = {
        {"missing", nullptr, {"could not load report " + layoutFile}},
        {"malformed", "object trendData: TForm\n  Left = \nend\n",
         {layoutFile + ", line 4: ", "could not load report " + layoutFile}},
    };
    for (const auto& c : cases) {
        // Removing the layout first makes the missing case real, and the malformed case writes its
        // content into an empty file.
        fs::remove(layoutFile);
        if (c.content)
            std::ofstream(layoutFile) << c.content;
        ScriptedBoxes boxes;
        bool closed = false;
        WithDialog([&](TprntCal& d) {
            d.prntBtnClick(d.prntBtn);
            // The dialog counts as closed when it is no longer modal or has a modal result.
            closed = !d.Modal() || d.ModalResult() != mrNone;
        });
        ASSERT_EQ(boxes.shown.size(), c.messages.size()) << c.what;
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_TRUE(boxes.shown[i].text.starts_with(c.messages[i])) << c.what << ": " << boxes.shown[i].text;
        EXPECT_EQ(boxes.shown.back().type, mtError);
        EXPECT_TRUE(closed) << c.what;
        EXPECT_TRUE(Previews().empty()) << c.what;
    }
}

} // namespace

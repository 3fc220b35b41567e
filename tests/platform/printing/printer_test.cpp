/*
 * Tests TPrinter on the PDF file printer: paper sizes and resolution, where drawing lands on the
 * page, how document files are named from titles, and how saving and publishing succeed or fail.
 * Results are read back from the written PDFs with PdfPageSizes, RasterisePdfPage and pdftotext.
 * Failures are made by replacing calls in PdfFileSystem() (write, close, no-replace rename, link),
 * directly or through FullFolder and FileSizeLimit. Each failing case checks the message, that
 * Printing() is off, that LastDocumentPath() is unchanged and which files the folder holds, then
 * that the next job is whole.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include <sys/stat.h>

#include <QImage>
#include <QPrinterInfo>

#include "application.h"
#include "file_size_limit.h"
#include "file_text.h"
#include "full_folder.h"
#include "metafile.h"
#include "pdf_document_file.h"
#include "pdf_page.h"
#include "pdf_printer_fixture.h"
#include "repeated_text.h"
#include "scripted_boxes.h"

namespace {

constexpr double MmPerInch = 25.4;
constexpr int RasterDpi = 300;  // RasterisePdfPage's resolution

// Millimetres to pixels, rounded: 10 mm at 300 dpi is 10 * 300 / 25.4 = 118.11, so 118.
int Dots(double mm, int dpi) { return int(std::lround(mm * dpi / MmPerInch)); }

// Prints a document of `pages` empty pages; answers its file.
std::string PrintEmptyPages(const std::string& title, int pages) {
    // BeginDoc opens the first page, so pages - 1 calls to NewPage give pages pages; any count
    // below 2 gives one page.
    TPrinter& printer = Printer();
    printer.SetTitle(title);
    printer.BeginDoc();
    for (int page = 1; page < pages; ++page)
        printer.NewPage();
    printer.EndDoc();
    return printer.LastDocumentPath();
}

// The smallest rectangle of raster pixels darker than `threshold`.
QRect InkOf(const QImage& raster, int threshold) {
    // Starting from an empty QRect, each union with a dark pixel grows the box; if no pixel is
    // darker than the threshold, the result stays empty.
    QRect ink;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            if (qGray(raster.pixel(x, y)) < threshold)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QImage RasterOf(const std::string& pdf, const TempDir& folder) {
    const std::string raster = RasterisePdfPage(pdf, (folder / "raster").string());
    // An empty name from the rasteriser gives a null image, which the tests stop on with
    // ASSERT_FALSE(raster.isNull()).
    return raster.empty() ? QImage() : QImage(QString::fromStdString(raster));
}

struct PaperCase {
    TPrinterPaper paper;
    TPrinterOrientation orientation;
    int widthPt, heightPt;  // as pdfinfo shows them, rounded
    int widthMm, heightMm;  // HORZSIZE, VERTSIZE
};

class PaperSizes : public PdfPrinterTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PaperSizes, AThreePageJobHasThreePagesOfThePaperChosen) {
    const PaperCase& c = GetParam();
    TPrinter& printer = Printer();
    printer.SetPaperSize(c.paper);
    printer.SetOrientation(c.orientation);
    EXPECT_EQ(printer.DeviceCaps(HORZSIZE), c.widthMm);
    EXPECT_EQ(printer.DeviceCaps(VERTSIZE), c.heightMm);

    const std::vector<PdfPageSize> pages = PdfPageSizes(PrintEmptyPages("Three pages", 3));
    ASSERT_EQ(pages.size(), 3u);
    for (const PdfPageSize& page : pages) {
        EXPECT_EQ(std::lround(page.width), c.widthPt);
        EXPECT_EQ(std::lround(page.height), c.heightPt);
    }
    // The whole paper, in dots at 600 per inch.
    EXPECT_NEAR(printer.PageWidth(), pages[0].width * 600 / 72, 1);
    EXPECT_NEAR(printer.PageHeight(), pages[0].height * 600 / 72, 1);
}

INSTANTIATE_TEST_SUITE_P(Printer, PaperSizes,
                         ::testing::Values(PaperCase{ppA4, poPortrait, 595, 842, 210, 297},
                                           PaperCase{ppA4, poLandscape, 842, 595, 297, 210},
                                           PaperCase{ppA5, poPortrait, 420, 595, 148, 210},
                                           PaperCase{ppLetter, poPortrait, 612, 792, 215, 279},
                                           PaperCase{ppLegal, poLandscape, 1008, 612, 355, 215}));

TEST_F(PdfPrinterTest, TheCanvasDrawsAt600DotsPerInch) {
    TPrinter& printer = Printer();
    printer.SetTitle("Resolution");
    printer.BeginDoc();
    EXPECT_EQ(printer.Canvas().PixelsPerInch(), 600);
    printer.EndDoc();
}

TEST_F(PdfPrinterTest, LinesAndTextLandWhereTheyAreDrawn) {
    TPrinter& printer = Printer();
    printer.SetTitle("Positions");
    printer.BeginDoc();
    TCanvas& canvas = printer.Canvas();
    // Dots per 10 mm in each direction: for A4 portrait, about 4961 * 10 / 210 = 236.
    const int across = printer.PageWidth() * 10 / printer.DeviceCaps(HORZSIZE);
    const int down = printer.PageHeight() * 10 / printer.DeviceCaps(VERTSIZE);
    canvas.Pen.Color = clBlack;
    // Both lines start at 10 mm from the left and top, so the ink's top-left corner must lie
    // there.
    canvas.MoveTo(across, down);
    canvas.LineTo(printer.PageWidth() / 2, down);
    canvas.MoveTo(across, down);
    canvas.LineTo(across, printer.PageHeight() / 3);
    // The text's cell is filled in silver, so its top-left corner shows on the page.
    canvas.Font.SetSize(24);
    canvas.Brush.Color = clSilver;
    canvas.TextOut(5 * across, 5 * down, "Hg");
    printer.EndDoc();

    const QImage raster = RasterOf(printer.LastDocumentPath(), folder);
    ASSERT_FALSE(raster.isNull());
    const int tenMm = Dots(10, RasterDpi);
    // Threshold 100 keeps only the black lines; the strip's top 40 mm stops short of the text
    // drawn at 50 mm.
    const QRect lines = InkOf(raster.copy(0, 0, raster.width(), Dots(40, RasterDpi)), 100);
    EXPECT_NEAR(lines.left(), tenMm, 1);
    EXPECT_NEAR(lines.top(), tenMm, 1);
    // The window starts at 45 mm and holds the text's cell at 50 mm; threshold 230 also catches
    // the light silver fill, and the window's offset is added back because the copy's coordinates
    // start at 0.
    const QRect cell = InkOf(raster.copy(Dots(45, RasterDpi), Dots(45, RasterDpi), Dots(60, RasterDpi),
                                         Dots(30, RasterDpi)),
                             230);
    EXPECT_NEAR(cell.left() + Dots(45, RasterDpi), 5 * tenMm, 1);
    EXPECT_NEAR(cell.top() + Dots(45, RasterDpi), 5 * tenMm, 1);
}

TEST_F(PdfPrinterTest, AScreenPagePictureStretchedOverThePageFillsIt) {
    // 794 by 1123 is A4 at 96 pixels per inch (210 * 96 / 25.4 = 793.7); the rectangle outlines
    // its edges, so stretched over the page its ink must reach within 1 or 2 pixels of each raster
    // edge.
    TMetafile picture(794, 1123);
    TCanvas& recording = picture.BeginDrawing();
    recording.Brush.Style = bsClear;
    recording.Pen.Color = clBlack;
    recording.Rectangle(0, 0, 794, 1123);
    picture.EndDrawing();

    TPrinter& printer = Printer();
    printer.SetTitle("Picture");
    printer.BeginDoc();
    printer.Canvas().StretchDraw({0, 0, printer.PageWidth(), printer.PageHeight()}, picture);
    printer.EndDoc();

    const QImage raster = RasterOf(printer.LastDocumentPath(), folder);
    ASSERT_FALSE(raster.isNull());
    const QRect ink = InkOf(raster, 128);
    EXPECT_LE(ink.left(), 1);
    EXPECT_LE(ink.top(), 1);
    EXPECT_GE(ink.right(), raster.width() - 2);
    EXPECT_GE(ink.bottom(), raster.height() - 2);
}

TEST_F(PdfPrinterTest, EveryDocumentGetsAFileOfItsOwnNamedFromItsTitle) {
    // ':' and '/' become '_'; the plain name is already taken, so the two jobs get (2) and (3) and
    // the existing file is kept.
    WriteFileText(folder / "Chart_ Ann_Bo.pdf", "kept");
    // A caller printing two copies runs the job twice: two documents of one copy each.
    const std::string first = PrintEmptyPages("Chart: Ann/Bo", 2);
    const std::string second = PrintEmptyPages("Chart: Ann/Bo", 2);
    EXPECT_EQ(ReadFileText(folder / "Chart_ Ann_Bo.pdf"), "kept");
    EXPECT_EQ(first, (folder / "Chart_ Ann_Bo (2).pdf").string());
    EXPECT_EQ(second, (folder / "Chart_ Ann_Bo (3).pdf").string());
    // Readable by whoever may read the user's new files, as any saved file.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(unsigned(std::filesystem::status(first).permissions()), 0666u & ~mask);
    EXPECT_EQ(PdfPageSizes(first).size(), 2u);
    EXPECT_EQ(PdfPageSizes(second).size(), 2u);
    EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"Chart_ Ann_Bo (2).pdf", "Chart_ Ann_Bo (3).pdf",
                                                        "Chart_ Ann_Bo.pdf"}));
}

TEST_F(PdfPrinterTest, TitlesThatMakeNoFileNameOfTheirOwn) {
    struct Case {
        std::string title, file;
    } cases[] = {
        {"", "Document.pdf"},
        {"../..", "_.pdf"}, {"...", "Document (2).pdf"},
        {" .hidden ", "hidden.pdf"},
        {"Ærø\tÅr", "Ærø_År.pdf"},
        {"Selvarin -  for   Ann Sample", "Selvarin - for Ann Sample.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintEmptyPages(c.title, 1), (folder / c.file).string()) << c.title;
}

// Long names of several bytes per character once made a name over the file system's 255 bytes,
// and the finished document was lost.
TEST_F(PdfPrinterTest, LongTitlesAreCutByTheBytesOfTheirNameBetweenCharacters) {
    // Each stem is at most 245 bytes, cut between whole characters.
    const struct Case {
        std::string title, stem;
    } cases[] = {
        {std::string(300, 'x'), std::string(245, 'x')},
        {"Hjul - " + Repeated("æ", 200), "Hjul - " + Repeated("æ", 119)},
        {Repeated("山田", 60), Repeated("山田", 40) + "山"},
        {Repeated("𠀋", 70), Repeated("𠀋", 61)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        EXPECT_EQ(std::filesystem::path(PrintEmptyPages(c.title, 1)).filename().string(), c.stem + ".pdf");
        const std::string again = std::filesystem::path(PrintEmptyPages(c.title, 1)).filename().string();
        EXPECT_EQ(again, c.stem + " (2).pdf");
        EXPECT_LE(again.size(), 255u);
    }
}

TEST_F(PdfPrinterTest, AnAbortedDocumentLeavesNothing) {
    TPrinter& printer = Printer();
    const std::string lastBefore = printer.LastDocumentPath();
    printer.SetTitle("Aborted");
    printer.BeginDoc();
    printer.Canvas().TextOut(100, 100, "lost");
    printer.NewPage();
    // Aborting after drawing and a new page leaves no file and keeps the last document's path.
    printer.Abort();
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(FolderFiles().empty());
    EXPECT_EQ(printer.LastDocumentPath(), lastBefore);
    // A canvas no longer bound draws nowhere.
    EXPECT_THROW(printer.Canvas().TextOut(0, 0, "x"), Exception);
    // Outside a document ending and dropping are harmless; a new page is not.
    printer.EndDoc();
    printer.Abort();
    EXPECT_THROW(printer.NewPage(), EPrinter);
    EXPECT_TRUE(FolderFiles().empty());
}

TEST_F(PdfPrinterTest, AFolderThatCannotHoldTheFileFailsAtTheStart) {
    WriteFileText(folder / "file", "");
    TPrinter& printer = Printer();
    // The folder path goes through a plain file, so it cannot be made and BeginDoc fails before
    // anything is drawn.
    printer.SetPdfFolder((folder / "file" / "sub").string());
    printer.SetTitle("Nowhere");
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"file"});
}

TEST_F(PdfPrinterTest, ADocumentThatCannotBeSavedIsReportedAndLeavesNothing) {
    TPrinter& printer = Printer();
    const std::string lastBefore = printer.LastDocumentPath();
    printer.SetPdfFolder((folder / "gone").string());
    printer.SetTitle("Vanished");
    printer.BeginDoc();
    // The folder vanishes while the document is open, so only EndDoc can fail.
    std::filesystem::remove_all(folder / "gone");
    EXPECT_THROW(printer.EndDoc(), EPrinter);
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.LastDocumentPath(), lastBefore);
    EXPECT_TRUE(FolderFiles().empty());

    // The next job makes the folder again and saves under the plain name.
    printer.BeginDoc();
    printer.EndDoc();
    EXPECT_EQ(printer.LastDocumentPath(), (folder / "gone" / "Vanished.pdf").string());
}

// A document cut short by a full folder was published as a whole one, and every later document
// of the run came out empty until the program restarted.
TEST_F(PdfPrinterTest, ADocumentNotWrittenWholeIsReportedWithItsReasonAndTheNextOneIsWhole) {
    const struct Case {
        const char* what;
        std::size_t room;  // bytes the folder takes
        int writeError;
        int closeError;  // 0: the close succeeds
        const char* reason;
        int renameError = 0;  // 0: the file system renames without replacing
        int linkError = 0;    // 0: it links
    } cases[] = {
        {"no room at all", 0, ENOSPC, 0, FullFolder::Reason},
        {"room for a part", 2000, ENOSPC, 0, FullFolder::Reason},
        {"room for a part where documents are linked", 2000, ENOSPC, 0, FullFolder::Reason, EINVAL},
        {"room for a part where documents are copied", 2000, ENOSPC, 0, FullFolder::Reason, EINVAL, EPERM},
        {"over the quota", 2000, EDQUOT, 0, "Disk quota exceeded"},
        {"a close that fails", SIZE_MAX, 0, EIO, "Input/output error"},
    };
    const PdfFileCalls system = PdfFileSystem();
    // Wraps a real call: an error of 0 passes through, and any other error sets errno and answers
    // -1.
    const auto failing = [](int error, const std::function<int(const char*, const char*)>& call) {
        return [error, call](const char* from, const char* to) {
            if (error == 0)
                return call(from, to);
            errno = error;
            return -1;
        };
    };
    TPrinter& printer = Printer();
    // Three pages of 40 lines each make a file larger than the 2000 bytes of room, so the write is
    // cut part of the way through.
    const auto print = [&] {
        printer.SetTitle("Chart");
        printer.BeginDoc();
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                printer.NewPage();
            for (int line = 0; line < 40; ++line)
                printer.Canvas().TextOut(600, 600 + 120 * line, "Page " + std::to_string(page) + ", line " +
                                                                    std::to_string(line));
        }
        printer.EndDoc();
        return printer.LastDocumentPath();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before FullFolder, so FullFolder saves these and puts them back, and the retry below
        // is published by the same route.
        PdfFileSystem().RenameNoReplace = failing(c.renameError, system.RenameNoReplace);
        PdfFileSystem().Link = failing(c.linkError, system.Link);
        const std::string lastBefore = printer.LastDocumentPath();
        std::string failure;
        {
            const FullFolder full(c.room, c.writeError);
            // Taken after FullFolder is built, so its Close is the real one while its Write is
            // FullFolder's.
            const PdfFileCalls writing = PdfFileSystem();
            if (c.closeError)
                PdfFileSystem().Close = [&](int fd) {
                    writing.Close(fd);
                    errno = c.closeError;
                    return -1;
                };
            try {
                print();
            } catch (const EPrinter& e) {
                failure = e.what();
            }
            // Drops the failing Close before FullFolder's destructor restores its saved calls, so
            // the retry writes and closes for real but keeps this case's rename and link answers.
            PdfFileSystem() = writing;
        }
        EXPECT_EQ(failure, "Cannot save the PDF file " + (folder / "Chart.pdf").string() + ": " + c.reason);
        EXPECT_FALSE(printer.Printing());
        EXPECT_EQ(printer.LastDocumentPath(), lastBefore);
        EXPECT_TRUE(FolderFiles().empty()) << "neither the work file nor a finished name";

        const std::string whole = print();
        EXPECT_EQ(whole, (folder / "Chart.pdf").string());
        EXPECT_EQ(PdfPageSizes(whole).size(), 3u);
        // The whole file is larger than the room, which shows the first run was indeed cut short;
        // the close case compares against 0.
        EXPECT_GT(std::filesystem::file_size(whole), c.room == SIZE_MAX ? 0 : c.room);
        std::filesystem::remove(whole);
    }
    PdfFileSystem() = system;
}

// A failed job named the file of the earlier, whole one, as if that were damaged.
TEST_F(PdfPrinterTest, AFailedDocumentNamesTheFileItWouldHaveBeenPublishedAs) {
    // The first job takes Chart.pdf, so the failing one below would have been published as Chart
    // (2).pdf.
    const std::string earlier = PrintEmptyPages("Chart", 1);
    ASSERT_EQ(earlier, (folder / "Chart.pdf").string());
    const std::uintmax_t earlierSize = std::filesystem::file_size(earlier);
    std::string failure;
    {
        const FullFolder full(0);
        try {
            PrintEmptyPages("Chart", 2);
        } catch (const EPrinter& e) {
            failure = e.what();
        }
    }
    EXPECT_EQ(failure, "Cannot save the PDF file " + (folder / "Chart (2).pdf").string() + ": " + FullFolder::Reason);
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"Chart.pdf"});
    // The earlier file keeps its size: the failure neither touched it nor named it.
    EXPECT_EQ(std::filesystem::file_size(earlier), earlierSize);
    EXPECT_EQ(PrintEmptyPages("Chart", 2), (folder / "Chart (2).pdf").string());
}

// How the file system answers the calls that publish a document: the system's own answer
// (Real), an error, or a link that is made but answered EEXIST, as a repeated network request is.
constexpr int Real = 0;
// The link is really made, but its answer is EEXIST.
constexpr int LinkedButEexist = -1;

// Where another program takes the document's name meanwhile: just before that call.
enum TakenBefore { NotTaken, TakenBeforeRename, TakenBeforeLink, TakenBeforeCopy };

struct PublishCase {
    const char* what;
    int rename;          // Real or the error the no-replace rename answers
    int link;            // Real, LinkedButEexist or the error link answers
    TakenBefore taken;
    const char* file;    // the name published; nullptr: the job fails
    bool outOfRoom = false;  // the disk fills up while the document is copied
};

// gtest prints each case by its name instead of its bytes.
void PrintTo(const PublishCase& c, std::ostream* os) { *os << c.what; }

// Every print job once ended with "Cannot save the PDF file ...: Invalid argument" on file
// systems without a rename that never replaces, and the finished document was deleted.
class PublishingCases : public PdfPrinterTest, public ::testing::WithParamInterface<PublishCase> {
protected:
    void SetUp() override {
        PdfPrinterTest::SetUp();
        saved_ = PdfFileSystem();
    }
    void TearDown() override {
        PdfFileSystem() = saved_;
        PdfPrinterTest::TearDown();
    }
    // The other program's file, made once when the case's call first comes.
    void TakeBefore(TakenBefore step, const char* to) {
        // The name is taken only once, at the first call of the chosen step, by writing "kept" to
        // it.
        if (GetParam().taken == step && !taken_) {
            WriteFileText(to, "kept");
            taken_ = true;
        }
    }

    // Set to 100 bytes only when the case's copy must run out of room, and cleared after the job.
    std::optional<FileSizeLimit> room;

private:
    PdfFileCalls saved_;
    bool taken_ = false;
};

TEST_P(PublishingCases, TheDocumentGetsAFreeNameWhateverTheFileSystemOffers) {
    const PublishCase& c = GetParam();
    const PdfFileCalls system = PdfFileSystem();
    // Replaces the no-replace rename, taking the name first when the case says so, then answering
    // for real or with the case's error.
    PdfFileSystem().RenameNoReplace = [&](const char* from, const char* to) {
        TakeBefore(TakenBeforeRename, to);
        if (c.rename == Real)
            return system.RenameNoReplace(from, to);
        errno = c.rename;
        return -1;
    };
    PdfFileSystem().Link = [&](const char* from, const char* to) {
        TakeBefore(TakenBeforeLink, to);
        // For LinkedButEexist the real link is made and then answered EEXIST; the case still
        // expects Chart.pdf, so the document must be recognised at that name.
        if (c.link == Real || c.link == LinkedButEexist) {
            const int result = system.Link(from, to);
            if (result != 0 || c.link == Real)
                return result;
            errno = EEXIST;
            return -1;
        }
        // The failed link is followed by copying, so a name taken here is taken just before the
        // copy, and the size limit is set here to make that copy run out of room.
        TakeBefore(TakenBeforeCopy, to);
        if (c.outOfRoom)
            room.emplace(100);
        errno = c.link;
        return -1;
    };
    TPrinter& printer = Printer();
    const std::string lastBefore = printer.LastDocumentPath();
    std::string published;
    std::string failure;
    try {
        published = PrintEmptyPages("Chart", 1);
    } catch (const EPrinter& e) {
        failure = e.what();
    }
    // Lifted before the files are read back below.
    room.reset();

    std::vector<std::string> expected;
    // A name taken by the other program keeps its "kept" text and is never overwritten.
    if (c.taken != NotTaken) {
        expected.push_back("Chart.pdf");
        EXPECT_EQ(ReadFileText(folder / "Chart.pdf"), "kept");
    }
    if (c.file) {
        EXPECT_EQ(failure, "");
        EXPECT_EQ(published, (folder / c.file).string());
        EXPECT_EQ(PdfPageSizes(published).size(), 1u);
        const mode_t mask = umask(0);
        umask(mask);
        EXPECT_EQ(unsigned(std::filesystem::status(published).permissions()), 0666u & ~mask);
        expected.push_back(c.file);
    } else {
        // A failed job names the plain name it was trying to publish and keeps the last document's
        // path.
        EXPECT_NE(failure.find("Cannot save the PDF file " + (folder / "Chart.pdf").string() + ": "),
                  std::string::npos)
            << failure;
        EXPECT_EQ(printer.LastDocumentPath(), lastBefore);
    }
    std::sort(expected.begin(), expected.end());
    // The folder holds only the taken file and the published one: no work file is left in any
    // case.
    EXPECT_EQ(FolderFiles(), expected);
}

// EINVAL, ENOSYS, ENOTSUP and EXDEV from the rename lead to a link; EPERM, EOPNOTSUPP, ENOSYS and
// EXDEV from the link lead to a copy; EACCES and ENOSPC fail the job.
INSTANTIATE_TEST_SUITE_P(
    Printer, PublishingCases,
    ::testing::Values(
        PublishCase{"Renamed", Real, Real, NotTaken, "Chart.pdf"},
        PublishCase{"RenamedBesideANewFile", Real, Real, TakenBeforeRename, "Chart (2).pdf"},
        PublishCase{"LinkedWithoutRenameFlags", EINVAL, Real, NotTaken, "Chart.pdf"},
        PublishCase{"LinkedWithoutTheRenameCall", ENOSYS, Real, NotTaken, "Chart.pdf"},
        PublishCase{"LinkedWithoutNoReplace", ENOTSUP, Real, NotTaken, "Chart.pdf"},
        PublishCase{"LinkedAcrossUnionBranches", EXDEV, Real, NotTaken, "Chart.pdf"},
        PublishCase{"LinkedBesideANewFile", EINVAL, Real, TakenBeforeLink, "Chart (2).pdf"},
        PublishCase{"LinkedThoughAnsweredEexist", EINVAL, LinkedButEexist, NotTaken, "Chart.pdf"},
        PublishCase{"CopiedWithoutHardLinks", EINVAL, EPERM, NotTaken, "Chart.pdf"},
        PublishCase{"CopiedWithoutLinkSupport", EINVAL, EOPNOTSUPP, NotTaken, "Chart.pdf"},
        PublishCase{"CopiedWithoutTheLinkCall", ENOSYS, ENOSYS, NotTaken, "Chart.pdf"},
        PublishCase{"CopiedAcrossUnionBranches", EINVAL, EXDEV, NotTaken, "Chart.pdf"},
        PublishCase{"CopiedBesideANewFile", EINVAL, EPERM, TakenBeforeCopy, "Chart (2).pdf"},
        PublishCase{"RenameRefused", EACCES, Real, NotTaken, nullptr},
        PublishCase{"LinkRefused", EINVAL, EACCES, NotTaken, nullptr},
        PublishCase{"NoRoomForTheLink", EINVAL, ENOSPC, NotTaken, nullptr},
        PublishCase{"NoRoomForTheCopy", EINVAL, EPERM, NotTaken, nullptr, true}),
    [](const ::testing::TestParamInfo<PublishCase>& info) { return std::string(info.param.what); });

TEST_F(PdfPrinterTest, EachPageReceivesWhatIsDrawnAfterItStarts) {
    TPrinter& printer = Printer();
    printer.SetTitle("Pages");
    printer.BeginDoc();
    printer.Canvas().TextOut(600, 600, "alpha");
    printer.NewPage();
    printer.Canvas().TextOut(600, 600, "omega");
    printer.EndDoc();
    const auto pageText = [&](int page) {
        const std::string text = (folder / "page.txt").string();
        const std::string command = "pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                                    printer.LastDocumentPath() + "' '" + text + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return ReadFileText(text);
    };
    // Each page holds only its own text, found at the start of that page's extract.
    EXPECT_EQ(pageText(1).find("alpha"), 0u);
    EXPECT_EQ(pageText(2).find("omega"), 0u);
}

TEST_F(PdfPrinterTest, SettingsStayWhileADocumentIsOpen) {
    TPrinter& printer = Printer();
    printer.SetTitle("Open");
    printer.BeginDoc();
    // While a document is open, a second BeginDoc or any change of orientation, paper or printer
    // throws.
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    EXPECT_THROW(printer.SetOrientation(poLandscape), EPrinter);
    EXPECT_THROW(printer.SetPaperSize(ppA5), EPrinter);
    EXPECT_THROW(printer.SetPrinterIndex(-1), EPrinter);
    // Setting what is already set is harmless, as for a caller that sets it before it looks.
    printer.SetOrientation(poPortrait);
    printer.SetPrinterIndex(printer.PdfPrinterIndex());
    EXPECT_TRUE(printer.Printing());
    printer.EndDoc();
    EXPECT_EQ(PdfPageSizes(printer.LastDocumentPath()).size(), 1u);
}

TEST_F(PdfPrinterTest, WithoutAPrinterTheJobFailsOnceAndWritesNothing) {
    TPrinter& printer = Printer();
    printer.SetPrinterIndex(-1);
    // With no printer the page has no width, and an index one past the list is refused.
    EXPECT_EQ(printer.PageWidth(), 0);
    EXPECT_THROW(printer.SetPrinterIndex(int(printer.Printers().size())), EPrinter);

    ScriptedBoxes boxes;
    // Run as idle work, BeginDoc reports its failure as one error box, recorded by ScriptedBoxes,
    // and the loop runs until no idle work is left.
    Application->QueueIdleWork([&] {
        printer.SetTitle("No printer");
        printer.BeginDoc();
    });
    while (Application->PendingIdleWork() > 0)
        Application->ProcessMessages();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].type, mtError);
    EXPECT_NE(boxes.shown[0].text.find("No printer is selected"), std::string::npos) << boxes.shown[0].text;
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(FolderFiles().empty());
}

TEST(Printer, ListsTheSystemPrintersThenThePdfFilePrinterAndStartsOnTheDefault) {
    // A printer of its own, not the shared one, so the fixture's settings do not affect where it
    // starts; with no default system printer it starts on the PDF printer.
    TPrinter printer;
    const QStringList system = QPrinterInfo::availablePrinterNames();
    ASSERT_EQ(printer.Printers().size(), std::size_t(system.size()) + 1);
    EXPECT_EQ(printer.Printers().back(), PdfPrinterName);
    const int defaultIndex = int(system.indexOf(QPrinterInfo::defaultPrinterName()));
    EXPECT_EQ(printer.PrinterIndex(), defaultIndex >= 0 ? defaultIndex : printer.PdfPrinterIndex());
    EXPECT_EQ(printer.PaperSize(), ppA4);
    EXPECT_EQ(printer.Orientation(), poPortrait);
}

}  // namespace

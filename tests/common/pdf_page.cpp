/*
 * Helpers that draw one A4 PDF page through a TCanvas and read PDFs back through the pdftoppm,
 * pdfinfo and pdftotext command-line tools. Each tool runs through the shell with paths quoted by
 * ShellWord, and its output is parsed line by line from a pipe or located as a file. A failed
 * command yields an empty result rather than an error.
 */
#include "pdf_page.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>

#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "canvas.h"

// With 300 dpi and no margins, the width and height given to draw cover the whole page in device
// pixels. The painter is destroyed before the writer, which ends the page and finishes the file.
void DrawPdfPage(const std::string& pdfPath, const std::function<void(TCanvas& canvas, int width, int height)>& draw) {
    QPdfWriter writer(QString::fromStdString(pdfPath));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    TCanvas canvas;
    TCanvasPaintScope scope(canvas, painter);
    draw(canvas, writer.width(), writer.height());
}

namespace {

// A path as one word of a shell command: in single quotes, each of its own quotes closed, escaped
// and reopened, so that a person's name with an apostrophe in a file name stays one argument.
std::string ShellWord(const std::string& path) {
    std::string word = "'";
    // For example, a'b becomes 'a'\''b'.
    for (const char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

} // namespace

std::string RasterisePdfPage(const std::string& pdfPath, const std::string& rasterBase, bool colour) {
    const std::string command = std::string("pdftoppm -r 300 ") + (colour ? "" : "-gray ") + "-singlefile " +
                                ShellWord(pdfPath) + " " + ShellWord(rasterBase);
    // The file name pdftoppm writes with -singlefile: the base plus .ppm in colour or .pgm in
    // grey; empty when the command fails.
    return std::system(command.c_str()) == 0 ? rasterBase + (colour ? ".ppm" : ".pgm") : std::string();
}

std::vector<PdfPageSize> PdfPageSizes(const std::string& pdfPath) {
    // The page range makes pdfinfo print one size line per page. Lines are kept in page order; the
    // page number itself is dropped.
    const std::string command = "pdfinfo -f 1 -l 9999 " + ShellWord(pdfPath) + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<PdfPageSize> sizes;
    char line[512];
    while (pipe && fgets(line, sizeof line, pipe.get())) {
        int page = 0;
        PdfPageSize size;
        if (std::sscanf(line, "Page %d size: %lf x %lf", &page, &size.width, &size.height) == 3)
            sizes.push_back(size);
    }
    return sizes;
}

std::vector<PdfWord> PdfWords(const std::string& pdfPath) {
    const std::string command = "pdftotext -bbox " + ShellWord(pdfPath) + " - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    // Captures the four coordinates and the word's text; static, so it is compiled once.
    static const std::regex wordPattern(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">(.*)</word>)re");
    // &amp; is last, so "&amp;lt;" becomes "&lt;" and not "<".
    static const std::vector<std::pair<std::string, std::string>> entities = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    std::vector<PdfWord> words;
    int page = 0;
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get())) {
        const std::string line(buffer);
        // The counter rises at each page tag, so the first page's words carry 1.
        if (line.find("<page ") != std::string::npos)
            ++page;
        std::smatch match;
        if (!std::regex_search(line, match, wordPattern))
            continue;
        PdfWord word{page, match[5].str(), std::stod(match[1].str()), std::stod(match[2].str()),
                     std::stod(match[3].str()), std::stod(match[4].str())};
        for (const auto& [entity, character] : entities)
            for (std::size_t at; (at = word.text.find(entity)) != std::string::npos;)
                word.text.replace(at, entity.size(), character);
        words.push_back(word);
    }
    return words;
}

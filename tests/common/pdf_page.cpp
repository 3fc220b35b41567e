#include "pdf_page.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "canvas.h"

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

std::string RasterisePdfPage(const std::string& pdfPath, const std::string& rasterBase) {
    const std::string command = "pdftoppm -r 300 -gray -singlefile '" + pdfPath + "' '" + rasterBase + "'";
    return std::system(command.c_str()) == 0 ? rasterBase + ".pgm" : std::string();
}

std::vector<PdfPageSize> PdfPageSizes(const std::string& pdfPath) {
    const std::string command = "pdfinfo -f 1 -l 9999 '" + pdfPath + "' 2>/dev/null";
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

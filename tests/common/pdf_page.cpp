#include "pdf_page.h"

#include <cstdlib>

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

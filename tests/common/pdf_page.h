#pragma once

#include <functional>
#include <string>
#include <vector>

class TCanvas;

// Draws one A4 page without margins at 300 dpi into the PDF file pdfPath: draw receives a canvas
// bound to the page and the page's size in dots.
void DrawPdfPage(const std::string& pdfPath, const std::function<void(TCanvas& canvas, int width, int height)>& draw);

// Rasterises the single page of pdfPath at 300 dpi in grey; answers the picture's path
// (rasterBase + ".pgm"), or an empty text when pdftoppm failed.
std::string RasterisePdfPage(const std::string& pdfPath, const std::string& rasterBase);

// The size in points of each page of pdfPath, as pdfinfo reads it; empty when pdfinfo failed.
struct PdfPageSize {
    double width = 0;
    double height = 0;
};
std::vector<PdfPageSize> PdfPageSizes(const std::string& pdfPath);

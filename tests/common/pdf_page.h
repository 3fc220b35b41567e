#pragma once

#include <functional>
#include <string>
#include <vector>

class TCanvas;

// Draws one A4 page without margins at 300 dpi into the PDF file pdfPath: draw receives a canvas
// bound to the page and the page's size in dots.
void DrawPdfPage(const std::string& pdfPath, const std::function<void(TCanvas& canvas, int width, int height)>& draw);

// Rasterises the single page of pdfPath at 300 dpi in grey, or in colour; answers the picture's
// path (rasterBase + ".pgm" or ".ppm"), or an empty text when pdftoppm failed.
std::string RasterisePdfPage(const std::string& pdfPath, const std::string& rasterBase, bool colour = false);

// The size in points of each page of pdfPath, as pdfinfo reads it; empty when pdfinfo failed.
struct PdfPageSize {
    double width = 0;
    double height = 0;
};
std::vector<PdfPageSize> PdfPageSizes(const std::string& pdfPath);

// One word of a PDF's text as pdftotext finds it: its page (1-based) and box in points.
struct PdfWord {
    int page = 0;
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
// Every word of pdfPath in reading order; empty when pdftotext failed.
std::vector<PdfWord> PdfWords(const std::string& pdfPath);

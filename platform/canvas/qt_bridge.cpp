/*
 * Converts canvas fonts and text into Qt's. ToQFont builds a family fallback list and resolves the
 * size to whole pixels for the target resolution. DisplayText replaces the codes of text in a
 * symbol font with the characters showing those symbols. A symbol font is left out of the family
 * list, so its replaced characters come from the fallback faces.
 */
#include "qt_bridge.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QStringList>

#include "symbol_font.h"

namespace {
constexpr int DefaultPoints = 8;
}

QFont ToQFont(const TFont& font, int pixelsPerInch) {
    QFont result;
    QStringList families;
    if (!IsSymbolFont(font.Name))
        families << QString::fromStdString(font.Name);
    // A serif face the system names that is not installed is shown in the installed serif face.
    if (QString::fromStdString(font.Name).contains(QStringLiteral("times"), Qt::CaseInsensitive))
        families << QStringLiteral("DejaVu Serif");
    families << QStringLiteral("DejaVu Sans") << QStringLiteral("Symbola");
    result.setFamilies(families);
    result.setBold(font.Style & fsBold);
    result.setItalic(font.Style & fsItalic);
    result.setUnderline(font.Style & fsUnderline);
    result.setStrikeOut(font.Style & fsStrikeOut);
    result.setKerning(false);

    int pixels = 0;
    if (font.SizeInPoints()) {
        // 10 points at 96 pixels per inch gives 13.33, rounded to 13 pixels.
        pixels = int(std::lround(std::abs(font.Size()) * double(pixelsPerInch) / 72.0));
    } else if (font.Height() < 0) {
        pixels = -font.Height();
    } else if (font.Height() > 0) {
        // A positive height is the whole cell: find the character size whose cell is that high.
        constexpr int reference = 100;
        result.setPixelSize(reference);
        const QFontMetricsF metrics(result);
        // The cell scales with the pixel size: if a 100-pixel font has a 120-pixel cell, Height 24
        // asks for 20 pixels.
        pixels = int(std::lround(font.Height() * reference / (metrics.ascent() + metrics.descent())));
    } else {
        pixels = int(std::lround(DefaultPoints * double(pixelsPerInch) / 72.0));
    }
    // A size that rounds to zero is raised to one pixel.
    result.setPixelSize(std::max(1, pixels));
    return result;
}

QString DisplayText(const TFont& font, const QString& text) {
    if (!IsSymbolFont(font.Name))
        return text;
    QString shown;
    shown.reserve(text.size());
    for (QChar c : text) {
        // Only codes below 256 are mapped; other characters pass through unchanged.
        if (c.unicode() < 256)
            shown += QString::fromStdString(SymbolText((unsigned char)c.unicode()));
        else
            shown += c;
    }
    return shown;
}

QString DisplayText(const TFont& font, std::string_view text) {
    return DisplayText(font, QString::fromUtf8(text.data(), qsizetype(text.size())));
}

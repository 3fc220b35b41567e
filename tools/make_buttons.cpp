// Draws the tool-bar glyphs of the main window, each in a normal and a hot (highlighted) form, and
// the calendar's labelled buttons, its grid marks and scroll arrows, the wheel window's tab pictures
// and its background:
// make_buttons <Buttons folder>  writes 32Web_1.bmp, 32Web_2.bmp, ..., add_bt_UK.bmp, ... there.
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace {

// Every tool-bar glyph is drawn on a square of this side. TabPictures draws at this size too, then
// scales each picture down to 16.
constexpr int Size = 32;
// The bottom-left pixel is the transparent colour of a glyph.
const QColor Background(192, 192, 192);

// The pen colour and brush colour of one form of a glyph. Glyph sets the pen from line, and each
// drawing function picks its own brushes from fill.
struct Ink {
    QColor line, fill;
};
// main draws every tool-bar glyph once with Normal and once with Hot.
const Ink Normal{QColor(28, 40, 96), QColor(96, 128, 200)};
const Ink Hot{QColor(150, 40, 20), QColor(246, 176, 60)};

// Each drawing function paints on the 32 x 32 square with Glyph's 2-pixel pen already set. Keeping
// coordinates within about 2..29 keeps the strokes inside the image. The filled disc comes first
// and its brush is dropped, so the meridian ellipse and the three lines are drawn over it
// unfilled.
void Globe(QPainter& p, const Ink& ink) {
    p.setBrush(ink.fill);
    p.drawEllipse(QRectF(4, 4, 24, 24));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(11, 4, 10, 24));
    p.drawLine(QPointF(16, 4), QPointF(16, 28));
    p.drawLine(QPointF(4, 16), QPointF(28, 16));
    p.drawLine(QPointF(6, 10), QPointF(26, 10));
    p.drawLine(QPointF(6, 22), QPointF(26, 22));
}

// The head is a 12-pixel disc. The body is one cubic curve from (4,29) to (28,29), closed along y
// 29 so that it fills as a solid shape.
void Person(QPainter& p, const Ink& ink) {
    p.setBrush(ink.fill);
    p.drawEllipse(QRectF(10, 3, 12, 12));
    QPainterPath body;
    body.moveTo(4, 29);
    body.cubicTo(4, 17, 28, 17, 28, 29);
    body.closeSubpath();
    p.drawPath(body);
}

// The chart of the moment: a wheel with the horizon and a sun on it.
void WheelNow(QPainter& p, const Ink& ink) {
    // Spokes run from radius 8 to 13 around (16,16), that is from the inner ring to just inside
    // the outer one, every 30 degrees. The 8-pixel sun centred at (16,12) rests its lower edge on
    // the horizon at y 16.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.drawEllipse(QRectF(8, 8, 16, 16));
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        p.drawLine(QPointF(16 + 8 * std::cos(a), 16 + 8 * std::sin(a)),
                   QPointF(16 + 13 * std::cos(a), 16 + 13 * std::sin(a)));
    }
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    p.setBrush(ink.fill);
    p.drawEllipse(QRectF(12, 8, 8, 8));
}

// A rising and falling curve over a base line.
void Dynamic(QPainter& p, const Ink& ink) {
    // The base line and the left axis are drawn first.
    p.drawLine(QPointF(3, 28), QPointF(29, 28));
    p.drawLine(QPointF(3, 4), QPointF(3, 28));
    QPainterPath curve;
    curve.moveTo(3, 24);
    curve.cubicTo(9, 2, 14, 2, 17, 16);
    curve.cubicTo(20, 28, 25, 26, 29, 8);
    // The fill shape is the curve closed down to the base line. fillPath draws it with no pen, so
    // only the curve itself is stroked afterwards.
    QPainterPath area = curve;
    area.lineTo(29, 28);
    area.lineTo(3, 28);
    area.closeSubpath();
    p.fillPath(area, ink.fill);
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
}

// The question mark is drawn with the pen, so it takes ink.line over the filled disc.
void Help(QPainter& p, const Ink& ink) {
    p.setBrush(ink.fill);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    QFont font("DejaVu Sans");
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
}

// A printed page with lines of text.
void PrintedText(QPainter& p, const Ink& ink) {
    // The loop draws text lines at y 7, 11, 15 and 19. The filled band from y 18 is drawn last, so
    // it covers the page's lower part, including the line at 19.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 2, 18, 24));
    for (int y = 7; y <= 19; y += 4)
        p.drawLine(QPointF(10, y), QPointF(22, y));
    p.setBrush(ink.fill);
    p.drawRect(QRectF(3, 18, 26, 10));
}

// fillRect uses no pen, so the header band is outlined again after filling. The loops give columns
// at x 10, 16 and 22 and rows at y 17 and 23. The two short posts go up past the page's top edge.
void CalendarPage(QPainter& p, const Ink& ink) {
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 5, 24, 23));
    p.fillRect(QRectF(4, 5, 24, 6), ink.fill);
    p.drawRect(QRectF(4, 5, 24, 6));
    for (int x = 10; x < 28; x += 6)
        p.drawLine(QPointF(x, 11), QPointF(x, 28));
    for (int y = 17; y < 28; y += 6)
        p.drawLine(QPointF(4, y), QPointF(28, y));
    p.drawLine(QPointF(10, 2), QPointF(10, 8));
    p.drawLine(QPointF(22, 2), QPointF(22, 8));
}

// Taking a std::function lets main and TabPictures pass plain function pointers. The painter is
// ended before the corner pixel is written directly, so all drawing is finished by then.
QImage Glyph(const std::function<void(QPainter&, const Ink&)>& draw, const Ink& ink) {
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(Background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink.line, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(p, ink);
    p.end();
    // Keep the transparent corner exact after antialiasing.
    image.setPixelColor(0, Size - 1, Background);
    return image;
}

// A calendar button: its sign and its word, on the button face (no transparent colour).
enum class Sign { Plus, Pencil, Cross, Reset, Tick };

// The sign fills the left 20 pixels and the word the remaining 56. The face colour matches
// ScrollArrow's.
QImage LabelledButton(Sign sign, const QString& word) {
    QImage image(76, 22, QImage::Format_RGB32);
    image.fill(QColor(236, 233, 216));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Normal.line, 2));
    switch (sign) {
    case Sign::Plus:
        p.drawLine(QPointF(4, 11), QPointF(16, 11));
        p.drawLine(QPointF(10, 5), QPointF(10, 17));
        break;
    case Sign::Pencil:
        p.drawLine(QPointF(4, 18), QPointF(16, 4));
        // A long stroke with a short one at its lower end.
        p.drawLine(QPointF(4, 18), QPointF(8, 17));
        break;
    case Sign::Cross:
        p.drawLine(QPointF(5, 5), QPointF(15, 17));
        p.drawLine(QPointF(15, 5), QPointF(5, 17));
        break;
    case Sign::Reset:
        // Angles are in sixteenths of a degree. The arc starts at the top and runs 270 degrees
        // counter-clockwise, leaving a quarter open where the short line from (10,5) ends it.
        p.drawArc(QRectF(4, 5, 12, 12), 90 * 16, 270 * 16);
        p.drawLine(QPointF(10, 5), QPointF(13, 3));
        break;
    case Sign::Tick:
        p.drawLine(QPointF(4, 12), QPointF(8, 17));
        p.drawLine(QPointF(8, 17), QPointF(16, 5));
        break;
    }
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(20, 0, 56, 22), Qt::AlignVCenter | Qt::AlignLeft, word);
    return image;
}

// The wheel window's tab pictures in one strip of 16 x 16: English wheel, English calendar, Danish
// calendar, Danish wheel (the Danish ones in red ink). The bottom-left pixel is transparent.
QImage TabPictures() {
    // Red ink for the two Danish pictures.
    const Ink danish{QColor(150, 16, 32), QColor(224, 40, 56)};
    // This order is the left-to-right order in the strip.
    const std::pair<void (*)(QPainter&, const Ink&), Ink> pieces[] = {
        {WheelNow, Normal}, {CalendarPage, Normal}, {CalendarPage, danish}, {WheelNow, danish}};
    constexpr int Piece = 16;
    QImage strip(Piece * 4, Piece, QImage::Format_RGB32);
    strip.fill(Background);
    QPainter p(&strip);
    // Each picture is drawn at 32 pixels and smoothly scaled to 16. The scaling blends edge
    // pixels, so each piece's bottom-left corner, at x 0, 16, 32 and 48 on row 15, is reset
    // afterwards.
    for (int i = 0; i < 4; ++i)
        p.drawImage(i * Piece, 0,
                    Glyph(pieces[i].first, pieces[i].second)
                        .scaled(Piece, Piece, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.end();
    for (int i = 0; i < 4; ++i)
        strip.setPixelColor(i * Piece, Piece - 1, Background);
    return strip;
}

// The wheel window's background: a pale sky with faint stars, light enough for the wheel on it.
QImage WheelBackground() {
    QImage image(480, 480, QImage::Format_RGB32);
    QPainter p(&image);
    // The radius of 340 is a little over the centre-to-corner distance of about 339, so the
    // corners reach almost exactly the outer colour.
    QRadialGradient sky(QPointF(240, 240), 340);
    sky.setColorAt(0, QColor(255, 255, 255));
    sky.setColorAt(1, QColor(222, 230, 246));
    p.fillRect(image.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(196, 206, 232));
    // A fixed scatter, so that every build draws the same picture.
    unsigned seed = 12345;
    for (int i = 0; i < 90; ++i) {
        // A linear congruential step. Unsigned arithmetic wraps modulo 2^32 by definition, so the
        // sequence is the same everywhere. Dropping the low 8 bits avoids the short cycles of an
        // LCG's lowest bits. Each star takes two steps, one for x and one for y.
        seed = seed * 1103515245u + 12345u;
        const double x = (seed >> 8) % 480;
        seed = seed * 1103515245u + 12345u;
        const double y = (seed >> 8) % 480;
        // The radius uses the y step's state: ((seed >> 4) % 3) * 0.5 plus 1 gives 1, 1.5 or 2.
        const double r = 1 + (seed >> 4) % 3 * 0.5;
        p.drawEllipse(QPointF(x, y), r, r);
    }
    return image;
}

// The calendar grids' aspect marks, 12 x 12 on white: a circle for a conjunction, a triangle for a
// soft aspect, a square for a hard one; the year grid's are paler.
enum class Mark { Circle, Triangle, Square };
// colours is indexed by the enum's value, so its order must stay Circle, Triangle, Square.
QImage AspectMark(Mark mark, bool pale) {
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(30, 60, 200), QColor(20, 140, 40), QColor(200, 30, 30)};
    QColor ink = colours[int(mark)];
    if (pale)
        ink = QColor((ink.red() + 2 * 255) / 3, (ink.green() + 2 * 255) / 3, (ink.blue() + 2 * 255) / 3);
    // The edges use half-pixel coordinates, so the 1-pixel outline, one shade darker than the
    // fill, falls on whole pixels.
    p.setPen(QPen(ink.darker(130), 1));
    p.setBrush(ink);
    if (mark == Mark::Circle)
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    else if (mark == Mark::Square)
        p.drawRect(QRectF(2.5, 2.5, 7, 7));
    else
        p.drawPolygon(QPolygonF({QPointF(6, 1.5), QPointF(10.5, 10), QPointF(1.5, 10)}));
    return image;
}

// The trend views' scroll arrows, 16 x 16.
QImage ScrollArrow(bool up) {
    // The frame at 0.5 puts its 1-pixel grey line on the outermost pixels. The arrow is filled in
    // Normal's line colour with no pen.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(236, 233, 216));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(120, 120, 120));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 15, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(Normal.line);
    if (up)
        p.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(13, 11), QPointF(3, 11)}));
    else
        p.drawPolygon(QPolygonF({QPointF(3, 5), QPointF(13, 5), QPointF(8, 12)}));
    return image;
}

} // namespace

// QPainter needs the QGuiApplication for its fonts. The exit code is 2 for wrong usage and 1 for
// any failure to create or write.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_buttons <Buttons folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make_buttons: cannot create %s\n", argv[1]);
        return 1;
    }
    // The two file names of one glyph, in its Normal and Hot forms, and the function that draws
    // it.
    struct Picture {
        const char* normal;
        const char* hot;
        void (*draw)(QPainter&, const Ink&);
    };
    const Picture pictures[] = {
        {"32Web_1.bmp", "32Web_2.bmp", Globe},         {"32Name_1.bmp", "32Name_2.bmp", Person},
        {"32Horr_1.bmp", "32Horr_2.bmp", WheelNow},    {"32Dynmc1.bmp", "32Dynmc2.bmp", Dynamic},
        {"32Help_1.bmp", "32Help_2.bmp", Help},        {"32Print_1.bmp", "32Print_2.bmp", PrintedText},
        {"32Cal_1.bmp", "32Cal_2.bmp", CalendarPage},
    };
    // Every file is written as BMP, whatever its name's extension.
    const auto save = [&folder](const QImage& image, const char* name) {
        const QString path = folder + "/" + name;
        if (image.save(path, "BMP"))
            return true;
        std::fprintf(stderr, "make_buttons: cannot write %s\n", qPrintable(path));
        return false;
    };
    // For each glyph the Normal file is written before the Hot one. The program stops at the first
    // failure, and files already written stay in place.
    for (const Picture& picture : pictures)
        for (const auto& [name, ink] : {std::pair{picture.normal, Normal}, std::pair{picture.hot, Hot}})
            if (!save(Glyph(picture.draw, ink), name))
                return 1;
    struct Labelled {
        const char* name;
        Sign sign;
        const char* word;
    };
    // The words pass through QString::fromUtf8 because the Danish ones contain non-ASCII letters,
    // so the source must be saved as UTF-8. Only the Danish set has reset and save buttons.
    const Labelled calendarButtons[] = {
        {"add_bt_UK.bmp", Sign::Plus, "Add"},       {"edit_bt_UK.bmp", Sign::Pencil, "Edit"},
        {"del_bt_UK.bmp", Sign::Cross, "Delete"},   {"add_bt_DK.bmp", Sign::Plus, "Tilføj"},
        {"edit_bt_DK.bmp", Sign::Pencil, "Rediger"}, {"del_bt_DK.bmp", Sign::Cross, "Slet"},
        {"reset_bt_DK.bmp", Sign::Reset, "Nulstil"}, {"save_bt_DK.bmp", Sign::Tick, "Gem"},
    };
    for (const Labelled& button : calendarButtons)
        if (!save(LabelledButton(button.sign, QString::fromUtf8(button.word)), button.name))
            return 1;
    // The pale circle is dim1, but the pale triangle is dim3 and the pale square dim2.
    const std::pair<const char*, QImage> calendarPictures[] = {
        {"cir.bmp", AspectMark(Mark::Circle, false)},  {"tri.bmp", AspectMark(Mark::Triangle, false)},
        {"sq.bmp", AspectMark(Mark::Square, false)},   {"dim1.bmp", AspectMark(Mark::Circle, true)},
        {"dim3.bmp", AspectMark(Mark::Triangle, true)}, {"dim2.bmp", AspectMark(Mark::Square, true)},
        {"scroll_up.bmp", ScrollArrow(true)},          {"scroll_down.bmp", ScrollArrow(false)},
    };
    for (const auto& [name, image] : calendarPictures)
        if (!save(image, name))
            return 1;
    // The || stops early, so the background is not written if the tab strip fails.
    if (!save(TabPictures(), "wheel_tabs.bmp") || !save(WheelBackground(), "wheel_back.bmp"))
        return 1;
    return 0;
}

// Draws the program's own start-up picture, the about box's vertical logo, the title page's
// print picture and the twelve sign pictures: make_art <Art folder>  writes Splash.png,
// AboutLogo.png, PrintPicture.png and SIGN01.BMP to SIGN12.BMP there.
#include <cmath>
#include <cstdio>
#include <numbers>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QFontMetricsF>

namespace {

const QColor Night(18, 28, 74);
const QColor Dusk(88, 46, 120);
const QColor Gold(236, 196, 96);

// A picture of the night sky, darkening towards the top or the left.
QImage NightSky(int width, int height, bool vertical) {
    QImage image(width, height, QImage::Format_RGB32);
    const QRect area = image.rect();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(area.topLeft(), vertical ? area.bottomLeft() : area.topRight());
    sky.setColorAt(0, Night);
    sky.setColorAt(1, Dusk);
    p.fillRect(area, sky);
    // A few fixed stars.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    for (int i = 0; i < 60; ++i) {
        const int x = area.left() + (i * 97) % area.width();
        const int y = area.top() + (i * 57 + i * i * 7) % area.height();
        const double r = 0.6 + (i % 3) * 0.4;
        p.drawEllipse(QPointF(x, y), r, r);
    }
    return image;
}

// A chart wheel: two rings, twelve house spokes and a mark in each sign.
void DrawWheel(QPainter& p, QPointF centre, double radius, QColor ink = Gold) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, radius / 40));
    p.drawEllipse(centre, radius, radius);
    p.drawEllipse(centre, radius * 0.78, radius * 0.78);
    p.setPen(QPen(ink, radius / 70));
    p.drawEllipse(centre, radius * 0.3, radius * 0.3);
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(centre + dir * radius * 0.3, centre + dir * radius);
        const double mid = a + std::numbers::pi / 12;
        const QPointF markAt = centre + QPointF(std::cos(mid), std::sin(mid)) * radius * 0.89;
        p.setBrush(ink);
        p.drawEllipse(markAt, radius / 28, radius / 28);
        p.setBrush(Qt::NoBrush);
    }
}

QFont Face(const char* family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

bool Save(const QImage& image, const QString& path, const char* format = "PNG") {
    if (image.save(path, format))
        return true;
    std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(path));
    return false;
}

QImage Splash() {
    QImage image = NightSky(480, 300, false);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawWheel(p, QPointF(130, 150), 100);
    p.setPen(Qt::white);
    p.setFont(Face("DejaVu Serif", 46, true));
    p.drawText(QRect(244, 80, 236, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Selvarin"));
    p.setPen(Gold);
    p.setFont(Face("DejaVu Sans", 16, false));
    p.drawText(QRect(248, 150, 232, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Astrology calendar"));
    p.setPen(QColor(220, 220, 240));
    p.setFont(Face("DejaVu Sans", 13, false));
    p.drawText(QRect(248, 250, 230, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tarnwick"));
    return image;
}

QImage AboutLogo() {
    QImage image = NightSky(90, 300, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawWheel(p, QPointF(45, 48), 34);
    p.translate(58, 290);
    p.rotate(-90);
    p.setPen(Qt::white);
    p.setFont(Face("DejaVu Serif", 28, true));
    p.drawText(QPointF(0, 0), QStringLiteral("Selvarin"));
    return image;
}

// The banner of a printed interpretation's title page: the wheel and the name in dark ink on
// the paper's white, four times as wide as high.
QImage PrintPicture() {
    QImage image(640, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawWheel(p, QPointF(80, 80), 68, Night);
    // No words but the name: the page prints in every language.
    p.setPen(Night);
    p.setFont(Face("DejaVu Serif", 72, true));
    p.drawText(QRect(176, 22, 464, 96), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Selvarin"));
    p.setPen(QPen(Gold, 4));
    p.drawLine(180, 124, 620, 124);
    return image;
}

// The colours of the signs on the chart wheel, Aries to Pisces.
const QColor SignColours[12] = {{255, 0, 0},   {255, 128, 0}, {255, 255, 0}, {128, 255, 0},
                                {0, 255, 0},   {0, 255, 128}, {0, 255, 255}, {0, 128, 255},
                                {0, 0, 255},   {128, 0, 255}, {255, 0, 255}, {255, 0, 128}};

// Sign s (0 Aries .. 11 Pisces): its glyph, large, in its wheel colour on the night sky, over a
// pale halo so that the dark blues stand out too.
QImage SignPicture(int s) {
    constexpr int Size = 320;
    QImage image = NightSky(Size, Size, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient halo(QPointF(Size / 2.0, Size / 2.0), Size / 2.0);
    halo.setColorAt(0, QColor(255, 255, 255, 150));
    halo.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), halo);
    DrawWheel(p, QPointF(Size / 2.0, Size / 2.0), Size * 0.46);
    QFont glyphFont = Face("DejaVu Sans", Size * 5 / 8, false);
    glyphFont.setFamilies({"DejaVu Sans", "Symbola"});
    p.setFont(glyphFont);
    // The glyph's outline first, so that it reads on the sky and on the halo alike.
    const QString glyph = QString(QChar(char16_t(0x2648 + s))) + QChar(char16_t(0xFE0E));
    QPainterPath outline;
    const QRectF box = QFontMetricsF(glyphFont).tightBoundingRect(glyph);
    outline.addText(QPointF((Size - box.width()) / 2 - box.left(), (Size - box.height()) / 2 - box.top()), glyphFont,
                    glyph);
    p.setPen(QPen(Night, Size / 40.0));
    p.setBrush(SignColours[s]);
    p.drawPath(outline);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_art <Art folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make_art: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = Save(Splash(), folder + "/Splash.png") && Save(AboutLogo(), folder + "/AboutLogo.png") &&
              Save(PrintPicture(), folder + "/PrintPicture.png");
    for (int s = 0; s < 12 && ok; ++s)
        ok = Save(SignPicture(s), folder + QString("/SIGN%1.BMP").arg(s + 1, 2, 10, QChar('0')), "BMP");
    return ok ? 0 : 1;
}

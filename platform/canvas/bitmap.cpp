/*
 * Keeps a picture as a Qt image in 32-bit RGB and gives it a canvas that paints into those pixels
 * through a QPainter opened on first use. Every step that replaces or rewrites the pixels closes
 * that painter first: resizing, switching to monochrome, loading, Assign and destruction. Files
 * and byte strings go through Qt's image readers and writers. Draw either hands the pixels to the
 * target canvas's CopyRect, or, when transparent, masks out the transparent colour and paints the
 * result with alpha.
 */
#include "bitmap.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "qt_bridge.h"

// Paints straight into the bitmap's pixels; the painter is closed whenever the pixels are replaced.
class TBitmap::BitmapCanvas : public TCanvas {
public:
    // The bitmap owns this canvas, so the reference lives exactly as long as the canvas does.
    explicit BitmapCanvas(TBitmap& owner) : owner_(owner) {}
    ~BitmapCanvas() override { Close(); }

    void Close() { painter_.reset(); }

protected:
    // The painter is opened on the first request and reused by all later drawing until Close ends
    // it.
    QPainter* OwnPainter() override {
        if (!painter_) {
            // An empty bitmap still takes drawing, which goes nowhere.
            QImage* target = owner_.image_->isNull() ? &scratch_ : owner_.image_.get();
            painter_ = std::make_unique<QPainter>(target);
        }
        return painter_.get();
    }
    // An empty bitmap reports no image, so Pixels, FloodFill and CopyRect that read from it do
    // nothing.
    const QImage* OwnImage() const override { return owner_.image_->isNull() ? nullptr : owner_.image_.get(); }

private:
    TBitmap& owner_;
    // The scratch image is 1x1, which is enough to give drawing on an empty bitmap a valid target.
    QImage scratch_{1, 1, QImage::Format_RGB32};
    std::unique_ptr<QPainter> painter_;
};

// image_ is declared before canvas_, so it is destroyed after the canvas and outlives the canvas's
// painter.
TBitmap::TBitmap() : image_(std::make_unique<QImage>()), canvas_(std::make_unique<BitmapCanvas>(*this)) {}

TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

TBitmap::~TBitmap() { canvas_->Close(); }

TCanvas& TBitmap::Canvas() { return *canvas_; }
const TCanvas& TBitmap::Canvas() const { return *canvas_; }

int TBitmap::Width() const { return image_->width(); }
int TBitmap::Height() const { return image_->height(); }

void TBitmap::SetWidth(int width) { SetSize(width, Height()); }
void TBitmap::SetHeight(int height) { SetSize(Width(), height); }

// Negative sizes clamp to 0, and an unchanged size returns before the painter is touched. A zero
// side makes the image null, so both sides read back as 0. For example, SetSize(50, 0) leaves 0x0,
// and a later SetWidth(50) calls SetSize(50, 0) again, which still gives an empty bitmap.
void TBitmap::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height())
        return;
    // The open painter paints into the old QImage, so it must end before image_ is reassigned.
    canvas_->Close();
    if (width == 0 || height == 0) {
        *image_ = QImage();
        return;
    }
    // The old picture is drawn at the top-left of a white image. Growing adds white on the right
    // and bottom; shrinking crops there.
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!image_->isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, *image_);
    }
    *image_ = std::move(resized);
}

// The flag is always stored, but only switching on rewrites pixels. Switching off leaves the
// pixels black and white.
void TBitmap::SetMonochrome(bool monochrome) {
    monochrome_ = monochrome;
    if (!monochrome || image_->isNull())
        return;
    canvas_->Close();
    // Pixels are compared without alpha, and only exact white survives. Light grey 0xF0F0F0, for
    // example, turns black.
    for (int y = 0; y < image_->height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
        for (int x = 0; x < image_->width(); ++x)
            line[x] = (line[x] & 0xFFFFFF) == 0xFFFFFF ? 0xFFFFFFFFu : 0xFF000000u;
    }
}

// A colour set explicitly wins. An empty bitmap returns clNone, because there is no pixel to read.
TColor TBitmap::TransparentColor() const {
    if (transparentColor_ != clNone || image_->isNull())
        return transparentColor_;
    // The bottom-left pixel is at column 0, row height - 1.
    return FromQRgb(image_->pixel(0, image_->height() - 1));
}

void TBitmap::LoadFromFile(const std::string& fileName) {
    // Opening the file first tells a missing or unreadable file apart from a file that holds no
    // picture.
    if (!std::ifstream(fileName, std::ios::binary))
        throw EFOpenError("Cannot open file \"" + fileName + "\"");
    // The picture is decoded into a local image, so a failure throws before the bitmap changes.
    QImage loaded;
    if (!loaded.load(QString::fromStdString(fileName)))
        throw EInvalidGraphic("Invalid picture file \"" + fileName + "\"");
    Assign(loaded);
}

void TBitmap::SaveToFile(const std::string& fileName) const {
    std::string lower = fileName;
    // Only a lower-case copy is used to pick the format; Qt still gets the name as given.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    auto endsWith = [&](std::string_view suffix) { return lower.ends_with(suffix); };
    // For example, "Map.PNG" becomes "map.png" and is written as PNG. ".jpg" and ".jpeg" give JPG,
    // and any other ending, such as ".gif", gives BMP.
    const char* format = endsWith(".png") ? "PNG" : endsWith(".jpg") || endsWith(".jpeg") ? "JPG" : "BMP";
    if (!image_->save(QString::fromStdString(fileName), format))
        throw EFOpenError("Cannot create file \"" + fileName + "\"");
}

std::string TBitmap::SaveToBytes() const {
    if (Empty())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is written as PNG into an in-memory buffer over the byte array.
    image_->save(&buffer, "PNG");
    return bytes.toStdString();
}

bool TBitmap::LoadFromBytes(std::string_view bytes) {
    QImage loaded;
    if (!loaded.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size())))
        return false;
    Assign(loaded);
    return true;
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
    if (Empty() || rect.Width() == 0 || rect.Height() == 0)
        return;
    if (!transparent_) {
        // An opaque picture goes through the target canvas's CopyRect, which stretches it and
        // applies that canvas's CopyMode, reading this bitmap through its own canvas.
        canvas.CopyRect(rect, Canvas(), {0, 0, Width(), Height()});
        return;
    }
    // Masking needs a real painter, because the result carries alpha and cannot be copied as plain
    // pixels.
    QPainter* painter = canvas.Painter();
    if (!painter)
        throw Exception("Canvas does not allow drawing");
    // The ARGB copy lets cleared pixels become fully transparent (value 0) while the bitmap itself
    // stays untouched.
    QImage shown = image_->convertToFormat(QImage::Format_ARGB32);
    const QRgb clear = ToQColor(TransparentColor()).rgb() & 0xFFFFFF;
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if ((line[x] & 0xFFFFFF) == clear)
                line[x] = 0;
    }
    const QRect target(rect.Left, rect.Top, rect.Width(), rect.Height());
    // Fast (unsmoothed) scaling keeps each pixel either fully clear or fully opaque instead of
    // blending edges.
    if (shown.size() != target.size())
        shown = shown.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Saving and restoring keeps the composition mode from leaking into later drawing on the
    // target canvas.
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->drawImage(target.topLeft(), shown);
    painter->restore();
}

const QImage& TBitmap::Image() const { return *image_; }

// Every stored image is RGB32, so the per-pixel loops can treat each scan line as QRgb values.
void TBitmap::Assign(const QImage& image) {
    canvas_->Close();
    *image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
}

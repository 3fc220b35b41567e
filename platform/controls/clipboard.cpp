/*
 * Wraps the application's Qt clipboard: pictures pass through QImage and text through UTF-8. Each
 * call reads or writes the current system clipboard, so nothing is kept between calls.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "bitmap.h"

bool TClipboard::HasPicture() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

bool TClipboard::GetBitmap(TBitmap& bitmap) const {
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        return false;
    bitmap.Assign(image);
    return true;
}

void TClipboard::SetBitmap(const TBitmap& bitmap) {
    QGuiApplication::clipboard()->setImage(bitmap.Image());
}

std::string TClipboard::AsText() const {
    return QGuiApplication::clipboard()->text().toStdString();
}

void TClipboard::SetAsText(std::string_view text) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

TClipboard& Clipboard() {
    // A function-local static gives one shared instance, made on first use.
    static TClipboard clipboard;
    return clipboard;
}

/*
 * Writes a form's window as an image with a 24-pixel strip above it holding the caption, white on
 * a dark fill.
 */
#include "form_grab.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "forms.h"

bool SaveFormGrab(TForm& form, const std::filesystem::path& file) {
    const QImage body = form.Widget()->window()->grab().toImage();
    QImage picture(body.width(), body.height() + 24, QImage::Format_RGB32);
    picture.fill(QColor(60, 70, 100));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.drawText(QRect(8, 0, body.width() - 16, 24), Qt::AlignVCenter, QString::fromStdString(form.Caption()));
    painter.drawImage(0, 24, body);
    // The painter is ended before saving, so every stroke is in the picture.
    painter.end();
    std::filesystem::create_directories(file.parent_path());
    return picture.save(QString::fromStdString(file.string()));
}

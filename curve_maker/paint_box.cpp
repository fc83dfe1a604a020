/*
 * Keeps a drawing in an off-screen image and copies it to the screen on demand. Lines and fills
 * change canvas_ first and then request a repaint, and paintEvent copies the damaged rectangle
 * from there. Mouse events leave as signals in whole widget pixels, so the receiver decides what
 * to draw. PictureBox is the simpler case, with a picture set from outside and shown unscaled.
 */
#include "curve_maker/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace vortane::curve_maker {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    // Qt no longer erases the widget before painting, so paintEvent has to cover every pixel of
    // its rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    background_ = parent ? parent->palette().color(QPalette::Window) : QColor(Qt::white);
    setCursor(Qt::CrossCursor);
}

void PaintBox::ensureCanvas(QSize size) {
    if (canvas_.width() >= size.width() && canvas_.height() >= size.height())
        return;
    // The canvas only grows: what a smaller window hid comes back when it is enlarged again.
    QImage grown(size.expandedTo(canvas_.size()), QImage::Format_RGB32);
    grown.fill(background_);
    if (!canvas_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, canvas_);
    }
    canvas_ = grown;
}

void PaintBox::lineTo(QPoint p) {
    ensureCanvas(size());
    {
        QPainter painter(&canvas_);
        painter.setPen(pen_);
        painter.drawLine(penPos_, p);
    }
    // Needs the old pen position, so it runs before penPos_ moves. Normalizing allows for lines
    // drawn leftwards or upwards.
    update(QRect(penPos_, p).normalized().adjusted(-2, -2, 2, 2));
    penPos_ = p;
}

void PaintBox::clearWhite() {
    ensureCanvas(size());
    canvas_.fill(Qt::white);
    // Areas added when the canvas grows later are then white too.
    background_ = Qt::white;
    update();
}

QImage PaintBox::visibleImage() const {
    QImage shown(size(), QImage::Format_RGB32);
    shown.fill(background_);
    QPainter p(&shown);
    p.drawImage(0, 0, canvas_);
    return shown;
}

void PaintBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    p.fillRect(r, background_);
    p.drawImage(r.topLeft(), canvas_, r);
}

void PaintBox::resizeEvent(QResizeEvent* event) {
    ensureCanvas(size());
    QWidget::resizeEvent(event);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->position().toPoint());
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->position().toPoint());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event->position().toPoint());
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    setMinimumSize(picture_.size());
    updateGeometry();
    update();
}

QSize PictureBox::sizeHint() const {
    return picture_.size();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->position().toPoint());
}

} // namespace vortane::curve_maker

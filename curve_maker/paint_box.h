// The drawing surface of the "Drawing" tab: a widget with a stored picture, so that a drawing
// survives being covered, resized or hidden behind another tab, and "Save as..." scans exactly
// the pixels shown.
#pragma once

#include <QColor>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QWidget>

namespace vortane::curve_maker {

/// A paint box with a canvas: a pen with a position, lines, and rectangle fills.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    /// An empty surface showing the background colour of its parent.
    explicit PaintBox(QWidget* parent = nullptr);

    /// The pen lines are drawn with.
    QPen pen() const { return pen_; }
    /// Sets the pen (width and colour).
    void setPen(const QPen& pen) { pen_ = pen; }
    /// Moves the pen without drawing.
    void moveTo(QPoint p) { penPos_ = p; }
    /// Draws a line with the pen from its position to p; the pen position follows.
    void lineTo(QPoint p);
    /// The pen position.
    QPoint penPos() const { return penPos_; }
    /// Paints the whole surface white.
    void clearWhite();
    /// The picture as shown: exactly the surface's size.
    QImage visibleImage() const;

signals:
    /// A mouse button was pressed on the surface.
    void mouseDown(QPoint pos);
    /// The mouse moved over the surface (while a button is held).
    void mouseMoved(QPoint pos);
    /// A mouse button was released.
    void mouseUp(QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ensureCanvas(QSize size);

    QImage canvas_;
    QColor background_;
    QPen pen_;
    QPoint penPos_;
};

/// The picture of the "Digitizing" tab, shown unscaled from its top-left corner.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    /// An empty picture box.
    explicit PictureBox(QWidget* parent = nullptr);
    /// Shows the picture at its natural size.
    void setPicture(const QImage& picture);
    /// The picture shown.
    const QImage& picture() const { return picture_; }
    QSize sizeHint() const override;

signals:
    /// A mouse button was pressed at pos.
    void mouseDown(QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};

} // namespace vortane::curve_maker

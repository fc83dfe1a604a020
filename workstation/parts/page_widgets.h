// Small helpers the pages build their controls with.
#pragma once

#include "plots/plot_look.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <type_traits>

namespace vortane::workstation {

/// Gives widget its design name and geometry. A label shows its text as it is: captions come
/// from language files and name columns and files, none of which is markup.
template <class W> W* named(W* widget, const char* name, int x, int y, int w, int h) {
    if constexpr (std::is_base_of_v<QLabel, W>)
        widget->setTextFormat(Qt::PlainText);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

/// The label's text colour.
inline void setTextColor(QLabel* label, QColor color) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

/// Sets the label's text unless it shows it already: a new text lays the label out and repaints
/// it, which an animation need not pay for a text that stays.
inline void setTextIfChanged(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

/// A 19-pixel caption label of the portrait pages.
inline QLabel* bigLabel(QWidget* parent, const char* name, QColor color, int x, int y, int w) {
    auto* label = named(new QLabel(parent), name, x, y, w, 24);
    plots::setBigCaptionLook(*label, color);
    return label;
}

} // namespace vortane::workstation

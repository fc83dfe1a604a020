// Small helpers the pages build their controls with.
#pragma once

#include "plots/plot_look.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <type_traits>

namespace vortane::workstation {

/// Gives widget its design name and geometry.
template <class W> W* named(W* widget, const char* name, int x, int y, int w, int h) {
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

/// A 19-pixel caption label of the portrait pages.
inline QLabel* bigLabel(QWidget* parent, const char* name, QColor color, int x, int y, int w) {
    auto* label = named(new QLabel(parent), name, x, y, w, 24);
    plots::setBigCaptionLook(*label, color);
    return label;
}

/// Gives controls the lines of a language file: set(k, control) sets the caption (a group's
/// title) to line k (from 1); a control whose line the file lacks keeps its text.
class LanguageLines {
public:
    explicit LanguageLines(const QStringList& lines) : lines_(lines) {}
    template <class Control> void operator()(int number, Control* control) const {
        if (number < 1 || number > lines_.size())
            return;
        if constexpr (std::is_base_of_v<QGroupBox, Control>)
            control->setTitle(lines_.at(number - 1));
        else
            control->setText(lines_.at(number - 1));
    }

private:
    const QStringList& lines_;
};

} // namespace vortane::workstation

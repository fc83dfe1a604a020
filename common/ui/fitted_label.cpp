#include "common/ui/fitted_label.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace vortane {

namespace {

const QChar ellipsis(0x2026);

/// How many characters of text from its start fit width (at least one, never half a
/// surrogate pair).
qsizetype fittingPrefix(QStringView text, const QFontMetrics& metrics, int width) {
    // The search relies on a longer prefix not being narrower. The middle is rounded up so that lo
    // = mid makes progress: with lo 3 and hi 4, mid is 4, while rounding down would repeat 3
    // forever.
    qsizetype lo = 1;
    qsizetype hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid).toString()) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    // A cut after a high surrogate would split a pair, so it moves one back. A pair at the very
    // start is taken whole even if it is too wide, because returning 0 would stall wrap().
    if (lo < text.size() && lo > 1 && text[lo - 1].isHighSurrogate())
        --lo;
    else if (lo == 1 && text.size() > 1 && text[0].isHighSurrogate())
        lo = 2;
    return lo;
}

/// Greedy wrapping at blanks; a word wider than a line is broken where it stops fitting. A line
/// break in the text starts a new line.
QStringList wrap(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (metrics.horizontalAdvance(joined) <= width) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            while (word.size() > 1 && metrics.horizontalAdvance(word) > width) {
                const qsizetype n = fittingPrefix(word, metrics, width);
                // A single surrogate pair wider than the line comes back whole; it stays as the
                // current line instead of leaving an empty rest.
                if (n >= word.size())
                    break;
                lines << word.left(n);
                word = word.mid(n);
            }
            line = word;
        }
        // An empty paragraph adds an empty line here, so two line breaks in a row keep their gap.
        lines << line;
    }
    return lines;
}

QStringList layOut(const QString& text, const QFontMetrics& metrics, int width, int maxLines) {
    // A single line is not wrapped or measured here; it may be wider than width, which fits() then
    // finds out.
    if (maxLines == 1)
        return {QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))};
    return wrap(text, metrics, width);
}

bool fits(const QStringList& lines, const QFontMetrics& metrics, int width, int maxLines) {
    if (lines.size() > maxLines)
        return false;
    for (const QString& line : lines)
        if (metrics.horizontalAdvance(line) > width)
            return false;
    return true;
}

/// The text with all but keep characters of head left out of its middle.
QString shortenedMiddle(const QString& head, qsizetype keep, const QString& tail) {
    // An odd keep gives the front the extra character: head "abcdefgh", keep 5 and tail "12"
    // become "abc…gh12".
    qsizetype front = (keep + 1) / 2;
    qsizetype back = keep - front;
    if (front > 0 && head[front - 1].isHighSurrogate())
        --front;
    if (back > 0 && head[head.size() - back].isLowSurrogate())
        --back;
    QString s = head.left(front);
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    s += ellipsis;
    QString rest = head.right(back) + tail;
    // A blank right after the ellipsis would only push the tail away from it.
    if (back > 0)
        while (rest.startsWith(QLatin1Char(' ')))
            rest.remove(0, 1);
    return s + rest;
}

} // namespace

FittedText fitText(const QString& text, const QFontMetrics& metrics, int width, int maxLines,
                   qsizetype keptTail) {
    if (width <= 0 || maxLines < 1)
        return {{}, !text.isEmpty()};
    QStringList whole = layOut(text, metrics, width, maxLines);
    if (fits(whole, metrics, width, maxLines))
        return {whole, false};

    const qsizetype tailSize = std::clamp<qsizetype>(keptTail, 0, text.size());
    const QString head = text.left(text.size() - tailSize);
    const QString tail = text.right(tailSize);
    // The most characters of the head that still fit; the layout grows with them.
    qsizetype lo = -1;
    // lo -1 means that not even 0 characters of the head fit; hi is one below the head's size
    // because the whole text has just failed. For 10 characters the first mid is (-1 + 9 + 1) / 2
    // = 4. An empty head skips the search.
    qsizetype hi = head.size() - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fits(layOut(shortenedMiddle(head, mid, tail), metrics, width, maxLines), metrics, width,
                 maxLines))
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo >= 0)
        return {layOut(shortenedMiddle(head, lo, tail), metrics, width, maxLines), true};

    // Not even the tail fits: the lines that do, the last one cut at its end.
    whole.resize(std::min<qsizetype>(whole.size(), maxLines));
    for (QString& line : whole)
        if (metrics.horizontalAdvance(line) > width)
            line = metrics.elidedText(line, Qt::ElideRight, width);
    QString& last = whole.last();
    // Lines may have been dropped although the last one fits, so the ellipsis that marks the loss
    // is added here.
    if (!last.endsWith(ellipsis)) {
        last += ellipsis;
        if (metrics.horizontalAdvance(last) > width)
            last = metrics.elidedText(last, Qt::ElideRight, width);
    }
    return {whole, true};
}

FittedLabel::FittedLabel(QWidget* parent) : QLabel(parent) {
    // fitText() measures the characters as they stand, so markup must not be interpreted.
    setTextFormat(Qt::PlainText);
}

void FittedLabel::setMaximumLines(int lines) {
    maximumLines_ = std::max(1, lines);
    update();
}

void FittedLabel::setKeptTail(qsizetype n) {
    keptTail_ = std::max<qsizetype>(0, n);
    update();
}

void FittedLabel::setSmallestPixelSize(int pixelSize) {
    smallestPixelSize_ = std::max(0, pixelSize);
    update();
}

QFont FittedLabel::shownFont() const {
    QFont f = font();
    if (smallestPixelSize_ <= 0 || f.pixelSize() <= smallestPixelSize_ || text().isEmpty())
        return f;
    const int width = contentsRect().width();
    for (int size = f.pixelSize(); size > smallestPixelSize_; --size) {
        f.setPixelSize(size);
        if (!fitText(text(), QFontMetrics(f), width, maximumLines_, keptTail_).shortened)
            return f;
    }
    f.setPixelSize(smallestPixelSize_);
    return f;
}

FittedText FittedLabel::shown() const {
    if (text().isEmpty())
        return {};
    return fitText(text(), QFontMetrics(shownFont()), contentsRect().width(), maximumLines_,
                   keptTail_);
}

int FittedLabel::shownHeight() const {
    const qsizetype lines = std::max<qsizetype>(1, shown().lines.size());
    return static_cast<int>(lines) * QFontMetrics(shownFont()).lineSpacing();
}

bool FittedLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (shown().shortened) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        } else {
            // Ignoring the event passes it on to the parent widget, which may have a tool tip of
            // its own.
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QLabel::event(event);
}

void FittedLabel::paintEvent(QPaintEvent*) {
    const FittedText t = shown();
    if (t.lines.isEmpty())
        return;
    QPainter painter(this);
    const QFont f = shownFont();
    painter.setFont(f);
    const QRect area = contentsRect();
    const int lineHeight = QFontMetrics(f).lineSpacing();
    const int blockHeight = static_cast<int>(t.lines.size()) * lineHeight;
    const Qt::Alignment align = alignment();
    int y = area.top();
    if (align & Qt::AlignBottom)
        y = area.bottom() + 1 - blockHeight;
    else if (align & Qt::AlignVCenter)
        y = area.top() + (area.height() - blockHeight) / 2;
    const int horizontal = static_cast<int>(align & Qt::AlignHorizontal_Mask);
    for (const QString& line : t.lines) {
        style()->drawItemText(&painter, QRect(area.left(), y, area.width(), lineHeight),
                              horizontal | Qt::AlignVCenter, palette(), isEnabled(), line,
                              foregroundRole());
        y += lineHeight;
    }
}

} // namespace vortane

// Long texts in small labels: what fits a label's rectangle is shown, with "…" where characters
// were left out, while the label's text stays whole and shows as its tool tip.
#pragma once

#include <QFont>
#include <QLabel>
#include <QStringList>

class QFontMetrics;

namespace vortane {

/// A text laid out to fit a rectangle.
struct FittedText {
    QStringList lines;      ///< the lines to show, top to bottom
    bool shortened = false; ///< something of the text was left out
};

/// Breaks text into at most maxLines lines no wider than width: at blanks, and inside a word
/// wider than a line (with maxLines 1 the text stays on one line). When that takes more lines,
/// characters are left out of the middle of the text before its last keptTail characters, and
/// "…" stands where they were; the tail is cut only when "…" and the tail alone do not fit.
FittedText fitText(const QString& text, const QFontMetrics& metrics, int width, int maxLines,
                   qsizetype keptTail = 0);

/// A label that shows its plain text laid out by fitText in its contents rectangle, while text()
/// stays whole; when something was left out, the tool tip shows the whole text.
class FittedLabel : public QLabel {
    Q_OBJECT

public:
    explicit FittedLabel(QWidget* parent = nullptr);

    /// The lines the label may use (1 at start).
    void setMaximumLines(int lines);
    int maximumLines() const { return maximumLines_; }
    /// The last n characters of the text (a number after a name) are kept whole when the text
    /// is shortened.
    void setKeptTail(qsizetype n);
    /// A text that does not fit is first shown in a smaller font, down to pixelSize, and
    /// shortened only when it does not fit that either; 0 (at start) keeps the label's font.
    /// Only a font sized in pixels is made smaller.
    void setSmallestPixelSize(int pixelSize);
    /// The font the label shows its current text in.
    QFont shownFont() const;
    /// What the label shows for its current text, font and width.
    FittedText shown() const;
    /// The height the shown lines take, at least one line's.
    int shownHeight() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int maximumLines_ = 1;
    qsizetype keptTail_ = 0;
    int smallestPixelSize_ = 0;
};

} // namespace vortane

// Long texts in small labels: breaking into lines, shortening in the middle with a kept tail,
// and the label that shows the fitted lines while its text and tool tip stay whole.
#include "common/ui/fitted_label.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QPixmap>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

using vortane::FittedLabel;
using vortane::FittedText;
using vortane::fitText;

const QChar ellipsis(0x2026);

QFont testFont() {
    QFont f;
    f.setPixelSize(11);
    return f;
}

/// Every line within width, at most maxLines of them.
void expectWithin(const FittedText& t, const QFontMetrics& fm, int width, int maxLines) {
    EXPECT_LE(t.lines.size(), maxLines) << t.lines.join('|').toStdString();
    for (const QString& line : t.lines) {
        EXPECT_LE(fm.horizontalAdvance(line), width) << line.toStdString();
        EXPECT_TRUE(QStringView(line).isValidUtf16()) << line.toStdString();
    }
}

TEST(FitText, TextThatFitsIsLeftWholeAndBrokenOnlyAtBlanks) {
    const QFontMetrics fm(testFont());
    struct Case {
        QString text;
        QString widthOf; // the line width is that of this text
        int maxLines;
        QStringList lines;
    };
    const Case cases[] = {
        {"Temp max= 4", "Temp max= 4", 1, {"Temp max= 4"}},
        {"Temp max= 4", "Temp max= 4", 3, {"Temp max= 4"}},
        {"alpha beta gamma", "alpha beta", 2, {"alpha beta", "gamma"}},
        {"alpha  beta\ngamma", "alpha beta gamma", 3, {"alpha beta", "gamma"}},
        {"", "x", 2, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const FittedText t = fitText(c.text, fm, fm.horizontalAdvance(c.widthOf), c.maxLines);
        EXPECT_EQ(t.lines, c.lines);
        EXPECT_FALSE(t.shortened);
    }
}

TEST(FitText, AWordWiderThanALineIsBrokenInside) {
    const QFontMetrics fm(testFont());
    const int width = fm.horizontalAdvance(QStringLiteral("Atmospheric"));
    const QString text = QStringLiteral("Atmosphericcarbondioxide max= 36");
    const FittedText t = fitText(text, fm, width, 5);
    EXPECT_FALSE(t.shortened);
    EXPECT_GE(t.lines.size(), 3);
    EXPECT_EQ(t.lines.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(' '));
    expectWithin(t, fm, width, 5);
}

TEST(FitText, TooLongATextLosesItsMiddleButKeepsItsTail) {
    const QFontMetrics fm(testFont());
    const QString name = QStringLiteral("Atmospheric carbon dioxide concentration at Mauna Loa");
    const QString tail = QStringLiteral(" max= 36.1234567890123");
    const int width = fm.horizontalAdvance(QStringLiteral("Atmospheric carbon d"));
    struct Case {
        QString text;
        int maxLines;
        qsizetype keptTail;
        QString start; // what the shown text starts and ends with
        QString end;
    };
    const Case cases[] = {
        {name + tail, 3, tail.size(), "Atmospheric", "max= 36.1234567890123"},
        {name + tail, 2, tail.size(), "Atm", "max= 36.1234567890123"},
        {"d(" + name + "-LSM)", 1, 0, "d(Atm", "-LSM)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const FittedText t = fitText(c.text, fm, width, c.maxLines, c.keptTail);
        EXPECT_TRUE(t.shortened);
        expectWithin(t, fm, width, c.maxLines);
        const QString shown = t.lines.join(QLatin1Char(' '));
        EXPECT_TRUE(shown.startsWith(c.start)) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(c.end)) << shown.toStdString();
        EXPECT_EQ(shown.count(ellipsis), 1) << shown.toStdString();
    }
}

TEST(FitText, WhatCannotFitEvenShortenedStaysInsideAndSaysSo) {
    const QFontMetrics fm(testFont());
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // outside the BMP: two halves
    struct Case {
        QString text;
        int width;
        int maxLines;
        qsizetype keptTail;
    };
    const Case cases[] = {
        // The kept tail alone is wider than the lines allow.
        {"x max= 1234567890123456789", fm.horizontalAdvance("12345"), 2, 26},
        {smile.repeated(12), fm.horizontalAdvance(smile.repeated(2)), 2, 0},
        // Narrower than one character.
        {"abc", 1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const FittedText t = fitText(c.text, fm, c.width, c.maxLines, c.keptTail);
        EXPECT_TRUE(t.shortened);
        for (const QString& line : t.lines)
            EXPECT_TRUE(QStringView(line).isValidUtf16()) << line.toStdString();
        EXPECT_LE(t.lines.size(), c.maxLines);
    }
    const FittedText none = fitText(QStringLiteral("abc"), fm, 0, 2);
    EXPECT_TRUE(none.lines.isEmpty());
    EXPECT_TRUE(none.shortened);
}

/// The label's tool tip as a user hovering over it would see it; empty when the label shows
/// none (it leaves the event to its parent).
QString toolTipOf(QWidget* w) {
    QToolTip::hideText();
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &tip);
    return tip.isAccepted() ? QToolTip::text() : QString();
}

TEST(FittedLabelTest, ShowsWhatFitsAndKeepsTheWholeTextAsTextAndToolTip) {
    QWidget window;
    window.setFont(testFont());
    auto* label = new FittedLabel(&window);
    label->setGeometry(0, 0, 80, 60);
    label->setMaximumLines(3);
    window.show();

    const QString longText =
        QStringLiteral("Atmospheric carbon dioxide concentration at Mauna Loa (ppm) max= 36.5");
    label->setText(longText);
    label->setKeptTail(QStringLiteral(" max= 36.5").size());
    EXPECT_EQ(label->text(), longText);
    const FittedText shown = label->shown();
    EXPECT_TRUE(shown.shortened);
    EXPECT_TRUE(shown.lines.join(' ').endsWith(QStringLiteral("max= 36.5")));
    EXPECT_EQ(label->shownHeight(), shown.lines.size() * label->fontMetrics().lineSpacing());
    EXPECT_LE(label->shownHeight(), label->height());
    EXPECT_EQ(toolTipOf(label), longText);

    label->setText(QStringLiteral("Temp max= 4"));
    EXPECT_FALSE(label->shown().shortened);
    EXPECT_EQ(label->shownHeight(), label->fontMetrics().lineSpacing());
    EXPECT_TRUE(toolTipOf(label).isEmpty());
    // A tool tip given on purpose is shown as any label's.
    label->setToolTip(QStringLiteral("own tip"));
    EXPECT_EQ(toolTipOf(label), QStringLiteral("own tip"));

    label->clear();
    EXPECT_TRUE(label->shown().lines.isEmpty());
    EXPECT_EQ(label->shownHeight(), label->fontMetrics().lineSpacing());
    const QImage picture = label->grab().toImage(); // painting an empty label is harmless
    EXPECT_FALSE(picture.isNull());
}

// A label that may shrink its font: a text that fits keeps the label's font, one a little too
// long is shown whole in the largest smaller font it fits, one too long even in the smallest is
// shortened in the smallest and shows its whole text as tool tip.
TEST(FittedLabelTest, ShrinksItsFontBeforeShorteningTheText) {
    QWidget window;
    QFont big = testFont();
    big.setPixelSize(19);
    window.setFont(big);
    auto* label = new FittedLabel(&window);
    label->setGeometry(0, 0, 62, 24);
    label->setSmallestPixelSize(12);
    window.show();
    const int width = label->contentsRect().width();

    label->setText(QStringLiteral("Tm"));
    EXPECT_EQ(label->shownFont().pixelSize(), 19);
    EXPECT_FALSE(label->shown().shortened);

    const QString name = QString::fromUtf8("Давление");
    ASSERT_GT(label->fontMetrics().horizontalAdvance(name), width) << "too wide at 19 pixels";
    label->setText(name);
    const QFont shrunk = label->shownFont();
    EXPECT_LT(shrunk.pixelSize(), 19);
    EXPECT_GE(shrunk.pixelSize(), 12);
    EXPECT_LE(QFontMetrics(shrunk).horizontalAdvance(name), width);
    QFont larger = shrunk;
    larger.setPixelSize(shrunk.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger).horizontalAdvance(name), width) << "the largest that fits";
    EXPECT_EQ(label->shown().lines, QStringList{name});
    EXPECT_TRUE(toolTipOf(label).isEmpty());

    const QString longName = QString::fromUtf8("Давление воздуха в камере");
    label->setText(longName);
    EXPECT_EQ(label->shownFont().pixelSize(), 12);
    const FittedText shown = label->shown();
    EXPECT_TRUE(shown.shortened);
    ASSERT_EQ(shown.lines.size(), 1);
    EXPECT_LE(QFontMetrics(label->shownFont()).horizontalAdvance(shown.lines[0]), width);
    EXPECT_EQ(toolTipOf(label), longName);
    EXPECT_EQ(label->text(), longName);
}

} // namespace

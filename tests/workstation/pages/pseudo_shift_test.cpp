// The delay portrait of the "Pseudo-phase portait" page: X(i) against Y(i + shift), at once and
// animated, with the second chart and the read-out's pairing; the shift's bounds and refusal;
// Suggest and the rule it names; a project replayed without a shift.
#include "analysis/column_values.h"
#include "analysis/delay_embedding.h"
#include "common/number_text.h"
#include "common/ui/suite_translations.h"
#include "workstation/parts/language_text.h"
#include "common/vortane_error.h"
#include "tests/support/series_access.h"
#include "tests/support/window_access.h"
#include "tests/workstation/pages/plot_pages_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>

#include <cmath>

using namespace vortane::testing;
using vortane::testing::control;
using vortane::testing::lineSeries;
using vortane::testing::pseudoPhasePage;

namespace {

// Drives the pseudo-phase page through its named controls and reads the drawn points back from its
// two series. The tests open generated columns, set the controls with construct() or call the
// page's constructAtOnce() directly, then compare points, titles and messages. Expected curves are
// not computed here: a construction without a shift serves as the reference for the shifted one.
// Columns must be opened before construct(), since x and y are positions in the column lists.
class PseudoShiftTest : public PlotPagesTest<PlotPages> {
protected:
    vortane::workstation::PseudoPhasePage* page() { return pseudoPhasePage(form); }
    QSpinBox* shift() { return control<QSpinBox>(page(), "ShiftUpDown"); }

    // Returns with the curve finished, animated or not. The shift is set after the Y column
    // because choosing that column sets the spin box's maximum and clamps its value; set earlier,
    // a shift could be cut to the previous column's range.
    void construct(int x, int y, bool lsm, int k, bool animate = false) {
        control<QComboBox>(page(), "ComboBox3")->setCurrentIndex(x);
        control<QComboBox>(page(), "ComboBox4")->setCurrentIndex(y);
        control<QRadioButton>(page(), lsm ? "RadioButton6" : "RadioButton7")->setChecked(true);
        control<QCheckBox>(page(), "CheckBox3")->setChecked(animate);
        shift()->setValue(k);
        control<QPushButton>(page(), "Button6")->click();
        // Ticks the animation by hand, so no test waits for real time. If the timer is not running
        // the body is skipped, and the cap ends the loop should the timer never stop.
        for (int ticks = 0; control<QTimer>(page(), "Timer3")->isActive() && ticks < 100000;
             ++ticks)
            page()->Timer3Timer();
    }
    std::vector<QPointF> portrait() { return points(lineSeries(page(), "LineSeries1")); }
    std::vector<QPointF> blue() { return points(lineSeries(page(), "LineSeries34")); }
};

// The slow rise keeps the sine from repeating its values, so a pairing off by a few values shows
// up as a different Y.
const auto wave = [](int k) { return std::sin(0.7 * k) + 0.1 * k; };

} // namespace

TEST_F(PseudoShiftTest, AShiftedPortraitPairsEachXWithTheYThatManyValuesLater) {
    open({generated("Wave", 24, wave), generated("Other", 24, [](int k) { return k * k; })});
    page()->setSecondChartVisible(true);
    for (const bool lsm : {true, false}) {
        for (const int y : {0, 1}) {
            // The reference for this smoothing and Y column: shifted curves must have the same X
            // and take their Y from further along this one.
            construct(0, y, lsm, 0);
            const std::vector<QPointF> still = portrait();
            const std::vector<QPointF> stillBlue = blue();
            // Least squares gives one point per value, 24; the spline gives 50 sub-points for each
            // of the 23 intervals between values, 1150.
            ASSERT_EQ(still.size(), lsm ? 24u : 50u * 23u);
            for (const bool animate : {false, true}) {
                construct(0, y, lsm, 5, animate);
                EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
                const std::vector<QPointF> shifted = portrait();
                // The shift counts column values, while the index counts drawn points: 5 values
                // are 5 least-squares points but 250 spline sub-points.
                const std::size_t moved = lsm ? 5 : 5 * 50;
                // Animated, the spline's portrait leaves out each interval's last sub-point as
                // it does without a shift.
                if (animate && !lsm)
                    continue;
                // The last points have no Y that far ahead and drop out: 24 - 5 = 19 points by
                // least squares, 1150 - 250 = 900 by the spline.
                ASSERT_EQ(shifted.size(), still.size() - moved) << lsm << animate;
                for (std::size_t i = 0; i < shifted.size(); ++i) {
                    EXPECT_EQ(shifted[i].x(), still[i].x()) << i;
                    EXPECT_EQ(shifted[i].y(), still[i + moved].y()) << i;
                }
                const std::vector<QPointF> shiftedBlue = blue();
                ASSERT_EQ(shiftedBlue.size(), shifted.size());
                for (std::size_t i = 0; i < shiftedBlue.size(); ++i)
                    EXPECT_EQ(shiftedBlue[i].y(), stillBlue[i + moved].y()) << i;
            }
        }
    }
    // These texts belong to the loop's last construction: the second column as Y, spline,
    // animated, shift 5.
    const QString name = control<QComboBox>(page(), "ComboBox4")->currentText();
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->title(), name + " (Wave), shift 5");
    EXPECT_EQ(control<QLabel>(page(), "Label22")->text(), name + "-Spline, shift 5");
    // A shift of zero adds no suffix to either text.
    construct(0, 0, true, 0);
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->title(), "Wave (Wave)");
    EXPECT_EQ(control<QLabel>(page(), "Label22")->text(), "Wave-LSM");
}

TEST_F(PseudoShiftTest, TheShiftReachesHalfTheColumnAndAShiftBeyondIsRefused) {
    open({generated("Short", 9, wave), generated("Long", 31, wave)});
    control<QComboBox>(page(), "ComboBox4")->setCurrentIndex(1);
    // Half the column, rounded down: 31 / 2 = 15, and 9 / 2 = 4 for the short one.
    EXPECT_EQ(shift()->maximum(), 15);
    shift()->setValue(15);
    control<QComboBox>(page(), "ComboBox4")->setCurrentIndex(0);
    EXPECT_EQ(shift()->maximum(), 4);
    EXPECT_EQ(shift()->value(), 4); // clamped into the shorter column's range
    // Y as long as the shorter X: the pairs stop there, and so does the shift.
    page()->constructAtOnce(0, 1, vortane::analysis::Smoothing::Lsm, 3, 5);
    // The direct call gets past the spin box, which would have clamped 5 to 4. Y is the 31-value
    // column here, yet the limit counts the 9 values it shares with X.
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown().at(0), "The shift 5 is more than half of the 9 values of the Y column: at "
                             "most 4 is possible.");
    // A refusal leaves no curve and no caption, and Construct stays available for another try.
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->count(), 0u);
    EXPECT_TRUE(control<QLabel>(page(), "Label22")->text().isEmpty());
    EXPECT_TRUE(control<QPushButton>(page(), "Button6")->isEnabled());
    page()->constructAtOnce(0, 1, vortane::analysis::Smoothing::Lsm, 3, 4);
    // Still the one earlier message: a shift of exactly half is accepted, and 9 - 4 = 5 pairs are
    // drawn.
    EXPECT_EQ(shown().size(), 1);
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->count(), 5u);
}

TEST_F(PseudoShiftTest, SuggestSetsTheShiftByTheRuleItNames) {
    // The yearly sunspot numbers: an eleven-year cycle, the information's first minimum three
    // years on. A step of ones and zeros has no minimum: the autocorrelation, zero at a third of
    // the column, gives the shift. A constant gives neither.
    QFile csv(QStringLiteral(VORTANE_SHARED_DATA "/sunspots.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly | QIODevice::Text));
    Column sunspots{QStringLiteral("Sunspots")};
    csv.readLine(); // the header
    // Takes the second comma-separated field; trimming first keeps the line end out of it.
    while (!csv.atEnd())
        sunspots << QString::fromUtf8(csv.readLine()).trimmed().section(u',', 1, 1);
    open({sunspots, generated("Step", 60, [](int k) { return k < 30 ? 1 : 0; }),
          generated("Flat", 60, [](int) { return 2.5; })});
    // The order of the cases matters: the constant column finds no shift, so it must leave the 20
    // set by the step before it. For the step, shift 20 leaves 40 pairs: 20 straddle the jump and
    // give -0.25 about the mean, 20 give +0.25, and the sum is zero.
    struct Case {
        int column;
        int shift;
        const char* rule;
    } cases[] = {
        {0, 3, "First minimum of the mutual information"},
        {1, 20, "First zero of the autocorrelation (the information has no minimum)"},
        {2, 20, "No shift found: the information has no minimum and the autocorrelation no zero "
                "up to 30"},
    };
    auto* rule = control<QLabel>(page(), "ShiftRuleLabel");
    for (const Case& c : cases) {
        control<QComboBox>(page(), "ComboBox4")->setCurrentIndex(c.column);
        // Choosing another column must clear the rule, so a text left from the previous case
        // cannot pass the check below.
        EXPECT_TRUE(rule->text().isEmpty());
        control<QPushButton>(page(), "SuggestButton")->click();
        EXPECT_EQ(shift()->value(), c.shift) << c.column;
        EXPECT_EQ(rule->text(), c.rule);
    }
    // The page's suggestion is the analysis's for the values it reads.
    const auto read = vortane::analysis::readColumnValues(
        form->session().table(), 0, vortane::decimalSeparator());
    // The second argument is the largest shift to try, half the column, as in the spin box.
    EXPECT_EQ(vortane::analysis::suggestShift(read.values, read.values.size() / 2).shift, 3u);
    EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
}

TEST_F(PseudoShiftTest, TheShiftSpeaksTheInterfaceLanguage) {
    open({generated("Step", 60, [](int k) { return k < 30 ? 1 : 0; })});
    QStringList lines;
    // The same filler lines are used for both languages, so the wording checked below cannot come
    // from them.
    for (int k = 1; k <= 59; ++k)
        lines << QStringLiteral("L%1").arg(k);
    // Restores English in its destructor, also when an ASSERT leaves the test early; otherwise
    // later tests in the process would run in Russian.
    struct English {
        ~English() { vortane::useInterfaceLanguage(vortane::InterfaceLanguage::English, {}); }
    } restore;
    ASSERT_TRUE(vortane::useInterfaceLanguage(vortane::InterfaceLanguage::Russian,
                                              {QStringLiteral("vortane_system")}));
    page()->retranslate(vortane::workstation::LanguageText(lines));
    EXPECT_EQ(control<QLabel>(page(), "ShiftLabel")->text(), QString::fromUtf8("Сдвиг"));
    EXPECT_EQ(control<QPushButton>(page(), "SuggestButton")->text(),
              QString::fromUtf8("Подобрать"));
    // Beyond the coordinates' names X, Y and i no Latin letter is left.
    for (const QString& tip : {shift()->toolTip(),
                               control<QPushButton>(page(), "SuggestButton")->toolTip()}) {
        QString rest = tip;
        // The word boundaries remove the names only where they stand alone, so an untranslated
        // word containing one of these letters is still caught.
        rest.remove(QRegularExpression(QStringLiteral("\\b[XYi]\\b")));
        EXPECT_FALSE(rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << tip.toStdString();
    }
    control<QPushButton>(page(), "SuggestButton")->click();
    EXPECT_EQ(control<QLabel>(page(), "ShiftRuleLabel")->text(),
              QString::fromUtf8("Первый нуль автокорреляционной функции (у взаимной информации "
                                "нет минимума)"));
    construct(0, 0, true, 20);
    EXPECT_EQ(lineSeries(page(), "LineSeries1")->title(),
              QString::fromUtf8("Step (Step), сдвиг 20"));
    // Half of 60 is 30, so 31 is the first shift refused; it is passed directly because the spin
    // box stops at 30.
    page()->constructAtOnce(0, 0, vortane::analysis::Smoothing::Lsm, 3, 31);
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown().at(0), QString::fromUtf8("Сдвиг 31 больше половины из 60 значений столбца "
                                               "Y: возможно не более 30."));

    // Switching back within the test shows that retranslating also replaces texts already set in
    // Russian.
    vortane::useInterfaceLanguage(vortane::InterfaceLanguage::English, {});
    page()->retranslate(vortane::workstation::LanguageText(lines));
    EXPECT_EQ(control<QLabel>(page(), "ShiftLabel")->text(), "Shift");
    EXPECT_EQ(control<QPushButton>(page(), "SuggestButton")->text(), "Suggest");
}

// A greyed Construct says why in its tool tip, on each of the four plot pages of the main
// window, in English and in Russian: no data base is open, an animation runs (on any page), or
// the Schedule chart holds six curves. An enabled Construct has no tool tip.
#include "common/chart/chart.h"
#include "common/text_file.h"
#include "tests/support/window_access.h"
#include "tests/workstation/pages/plot_pages_fixture.h"
#include "workstation/parts/language_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <array>

using namespace vortane::testing;
using vortane::workstation::LanguageText;
using vortane::workstation::TForm1;

namespace {

/// What the language file beside the program says on a line.
QString lineOf(const char* language, vortane::workstation::Line line) {
    const QStringList lines = vortane::readTextLines(QCoreApplication::applicationDirPath() +
                                                     QStringLiteral("/Languages/") +
                                                     QLatin1String(language) + ".ln");
    return lines.value(vortane::workstation::lineNumber(line) - 1);
}

/// The tool tip a widget shows where the mouse rests on it; empty when it shows none.
QString shownTip(QWidget* w) {
    QToolTip::hideText();
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &tip);
    return tip.isAccepted() ? QToolTip::text() : QString();
}

class ConstructTipTest : public PlotPagesTest<TForm1> {
protected:
    /// The four Construct buttons: Schedule, Phase portrait, Pseudo-phase, 5 Schedules.
    std::array<QPushButton*, 4> buttons() {
        return {control<QPushButton>(schedulePage(form), "consGraph"),
                control<QPushButton>(phasePage(form), "Button5"),
                control<QPushButton>(pseudoPhasePage(form), "Button6"),
                control<QPushButton>(fiveSchedulesPage(form), "Button9")};
    }
    /// Every button's tool tip is tip (empty for an enabled one).
    void expectTips(const std::array<QString, 4>& tips, int line) {
        SCOPED_TRACE(line);
        const auto b = buttons();
        for (std::size_t k = 0; k < b.size(); ++k) {
            SCOPED_TRACE(b[k]->objectName().toStdString());
            EXPECT_EQ(b[k]->isEnabled(), tips[k].isEmpty());
            EXPECT_EQ(b[k]->toolTip(), tips[k]);
        }
    }
    void schedule(bool animated) {
        auto* page = schedulePage(form);
        control<QRadioButton>(page, "RadioButton3")->setChecked(true);
        control<QCheckBox>(page, "CheckBox1")->setChecked(animated);
        control<QPushButton>(page, "consGraph")->click();
    }
};

TEST_F(ConstructTipTest, AGreyedConstructSaysWhy) {
    using vortane::workstation::Line;
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QString none;
    for (const char* language : {"Eng", "Rus"}) {
        SCOPED_TRACE(language);
        const QString noBase = lineOf(language, Line::ConstructNoBase);
        const QString waits = lineOf(language, Line::ConstructWaits);
        const QString full = lineOf(language, Line::ConstructFull);
        ASSERT_FALSE(noBase.isEmpty() || waits.isEmpty() || full.isEmpty());
        if (QLatin1String(language) == QLatin1String("Rus")) {
            form = std::make_unique<TForm1>();
            form->show();
        }
        form->retranslate(LanguageText(vortane::readTextLines(
            QCoreApplication::applicationDirPath() + "/Languages/" + language + ".ln")));
        expectTips({noBase, noBase, noBase, noBase}, __LINE__);
        EXPECT_EQ(shownTip(buttons()[2]), noBase);

        open({numbers("Wave", {1, 3, 2, 5, 4, 6, 5})});
        expectTips({none, none, none, none}, __LINE__);
        EXPECT_TRUE(shownTip(buttons()[0]).isEmpty());

        // An animation on the Schedule page greys every Construct; its end gives them back.
        schedule(true);
        expectTips({waits, waits, waits, waits}, __LINE__);
        EXPECT_EQ(shownTip(buttons()[3]), waits);
        while (control<QTimer>(schedulePage(form), "Timer1")->isActive())
            schedulePage(form)->Timer1Timer();
        expectTips({none, none, none, none}, __LINE__);

        // The same for one on the 5 Schedules page, ended by Abort.
        fiveSchedulesPage(form)->chooser(0)->setCurrentIndex(1);
        control<QRadioButton>(fiveSchedulesPage(form), "RadioButton8")->setChecked(true);
        buttons()[3]->click();
        expectTips({waits, waits, waits, waits}, __LINE__);
        control<QPushButton>(fiveSchedulesPage(form), "Button11")->click();
        expectTips({none, none, none, none}, __LINE__);

        // Six curves fill the Schedule chart: only its Construct is greyed, until Undo.
        for (int k = 0; k < 5; ++k)
            schedule(false);
        expectTips({full, none, none, none}, __LINE__);
        EXPECT_EQ(shownTip(buttons()[0]), full);
        form->ActionList1.UndoAction->trigger();
        expectTips({none, none, none, none}, __LINE__);
        // Filled by an animated curve, and taken by another page's animation meanwhile.
        schedule(true);
        while (control<QTimer>(schedulePage(form), "Timer1")->isActive())
            schedulePage(form)->Timer1Timer();
        expectTips({full, none, none, none}, __LINE__);
        buttons()[3]->click();
        expectTips({full, waits, waits, waits}, __LINE__);
        control<QPushButton>(fiveSchedulesPage(form), "Button11")->click();
        expectTips({full, none, none, none}, __LINE__);
        form->ActionList1.ClearAction->trigger();
        expectTips({none, none, none, none}, __LINE__);
        EXPECT_TRUE(shown().isEmpty()) << shown().join("|").toStdString();
    }
}

} // namespace

// The Options dialog on the whole main window: its design state, every handler acting on the
// window, the settings read at the first show and written at close, and the Language group held
// while a construction runs.
#include "common/chart/chart.h"
#include "tests/support/series_access.h"
#include "tests/support/window_access.h"
#include "tests/workstation/options/options_fixture.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/pseudo_phase_page.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>

using vortane::testing::control;
using vortane::testing::fiveSchedulesPage;
using vortane::testing::lineSeries;
using vortane::testing::optionsDialog;
using vortane::testing::phasePage;
using vortane::testing::pseudoPhasePage;
using vortane::testing::schedulePage;

using namespace vortane::workstation;
using vortane::workstation::testing::OptionsTest;

namespace {

/// Pen widths of every series the dialog's line types set: Chart1's six, the two portraits,
/// and the curve of each of the five charts.
struct Pens {
    // The vectors are filled in slot and chart order, so a test can compare a whole vector with
    // `thin6` or `fat5` at once and still see at which index a width differs.
    std::vector<int> schedule, five;
    int phase = 0, pseudo = 0;
};

// Takes a snapshot straight from the series and keeps no link to the window. A test has to call it
// again after each change, because an earlier `Pens` goes on holding the old widths.
Pens pensOf(const TForm1& f) {
    Pens p;
    for (int slot = 0; slot < 6; ++slot)
        p.schedule.push_back(schedulePage(f)->scheduleSeries(slot)->penWidth());
    p.phase = lineSeries(phasePage(f), "Series6")->penWidth();
    p.pseudo = lineSeries(pseudoPhasePage(f), "LineSeries1")->penWidth();
    // Chart k is asked for its own series k, so the result holds one width from each of the five
    // charts. The other series of those charts are not looked at here.
    const auto charts = fiveSchedulesPage(f)->charts();
    for (int k = 0; k < 5; ++k)
        p.five.push_back(charts[k]->series(k)->penWidth());
    return p;
}

// The parentheses matter: `(6, 1)` is six elements of width 1, while braces would give a vector of
// the two numbers 6 and 1. Width 1 is what "Thin" sets and 2 what "Fat" sets.
const std::vector<int> thin6(6, 1), fat6(6, 2), thin5(5, 1), fat5(5, 2);

// ---- the dialog ------------------------------------------------------------------------------

TEST_F(OptionsTest, TheDialogIsMadeWithTheWindowWithoutAnOwnerInItsDesignState) {
    // The window is built here without `start()`, because showing it would apply stored settings
    // and the state checked below would no longer be the design state alone.
    form = std::make_unique<TForm1>();
    // Asserted rather than expected, since `options()` dereferences this pointer on the next line.
    ASSERT_TRUE(optionsDialog(form));
    TForm4& o = options();
    EXPECT_EQ(o.parent(), nullptr);
    EXPECT_FALSE(o.isVisible());
    EXPECT_TRUE(o.isModal());
    EXPECT_EQ(o.windowTitle(), "Options");
    EXPECT_EQ(o.objectName(), "Form4");

    // One row per button: where it is found, the texts and state it must have, and the group that
    // must be its direct parent.
    struct Box {
        const QAbstractButton* control;
        const char* name;
        const char* caption;
        bool checked;
        const QGroupBox* group;
    };
    // This local table hides the fixture's `boxes`, the captured messages, for the rest of the
    // test.
    const Box boxes[] = {
        {control<QRadioButton>(o, "RadioButton3"), "RadioButton3", "English", true,
         control<QGroupBox>(o, "GroupBox3")},
        {control<QRadioButton>(o, "RadioButton4"), "RadioButton4", "Russian", false,
         control<QGroupBox>(o, "GroupBox3")},
        {control<QCheckBox>(o, "CheckBox3"), "CheckBox3", "Hide Toolbar", false,
         control<QGroupBox>(o, "GroupBox7")},
        {control<QCheckBox>(o, "CheckBox1"), "CheckBox1", "3D", false,
         control<QGroupBox>(o, "GroupBox1")},
        {control<QCheckBox>(o, "CheckBox2"), "CheckBox2", "Legend", true,
         control<QGroupBox>(o, "GroupBox1")},
        {control<QRadioButton>(o, "RadioButton1"), "RadioButton1", "Thin", true,
         control<QGroupBox>(o, "GroupBox2")},
        {control<QRadioButton>(o, "RadioButton2"), "RadioButton2", "Fat", false,
         control<QGroupBox>(o, "GroupBox2")},
        {control<QCheckBox>(o, "CheckBox4"), "CheckBox4", "Legend", false,
         control<QGroupBox>(o, "GroupBox9")},
        {control<QRadioButton>(o, "RadioButton5"), "RadioButton5", "Thin", true,
         control<QGroupBox>(o, "GroupBox6")},
        {control<QRadioButton>(o, "RadioButton6"), "RadioButton6", "Fat", false,
         control<QGroupBox>(o, "GroupBox6")},
        {control<QCheckBox>(o, "CheckBox8"), "CheckBox8", "Show 2 schedules", false,
         control<QGroupBox>(o, "GroupBox5")},
        {control<QCheckBox>(o, "CheckBox5"), "CheckBox5", "Legend", false,
         control<QGroupBox>(o, "GroupBox12")},
        {control<QRadioButton>(o, "RadioButton7"), "RadioButton7", "Thin", true,
         control<QGroupBox>(o, "GroupBox11")},
        {control<QRadioButton>(o, "RadioButton8"), "RadioButton8", "Fat", false,
         control<QGroupBox>(o, "GroupBox11")},
        {control<QCheckBox>(o, "CheckBox9"), "CheckBox9", "Show 2 schedules", false,
         control<QGroupBox>(o, "GroupBox10")},
        {control<QRadioButton>(o, "RadioButton9"), "RadioButton9", "Thin", true,
         control<QGroupBox>(o, "GroupBox14")},
        {control<QRadioButton>(o, "RadioButton10"), "RadioButton10", "Fat", false,
         control<QGroupBox>(o, "GroupBox14")},
        {control<QCheckBox>(o, "CheckBox6"), "CheckBox6", "Schedules properties", true,
         control<QGroupBox>(o, "GroupBox13")},
        {control<QCheckBox>(o, "CheckBox7"), "CheckBox7", "Show time", true,
         control<QGroupBox>(o, "GroupBox13")},
    };
    for (const Box& b : boxes) {
        EXPECT_EQ(b.control->objectName(), b.name);
        EXPECT_EQ(b.control->text(), b.caption) << b.name;
        EXPECT_EQ(b.control->isChecked(), b.checked) << b.name;
        // The parent is more than layout. Qt makes radio buttons with the same parent exclude each
        // other, so each English/Russian or Thin/Fat pair needs a group box of its own, or picking
        // one button would uncheck a button of another pair.
        EXPECT_EQ(b.control->parent(), b.group) << b.name;
    }
    struct Group {
        const QGroupBox* group;
        const char* title;
        const QWidget* parent;
    };
    // Titles such as "Visual" and "Line type" occur several times, so the parent is what tells
    // these groups apart. The outer groups sit on the dialog itself and the inner ones inside
    // them. The texts are compared letter for letter, "portait" included.
    const Group groups[] = {
        {control<QGroupBox>(o, "GroupBox8"), "General", &o},
        {control<QGroupBox>(o, "GroupBox3"), "Language", control<QGroupBox>(o, "GroupBox8")},
        {control<QGroupBox>(o, "GroupBox7"), "Menu", control<QGroupBox>(o, "GroupBox8")},
        {control<QGroupBox>(o, "GroupBox4"), "Graph", &o},
        {control<QGroupBox>(o, "GroupBox1"), "Visual", control<QGroupBox>(o, "GroupBox4")},
        {control<QGroupBox>(o, "GroupBox2"), "Line type", control<QGroupBox>(o, "GroupBox4")},
        {control<QGroupBox>(o, "GroupBox5"), "Phase portrait", &o},
        {control<QGroupBox>(o, "GroupBox9"), "Visual", control<QGroupBox>(o, "GroupBox5")},
        {control<QGroupBox>(o, "GroupBox6"), "Line type", control<QGroupBox>(o, "GroupBox5")},
        {control<QGroupBox>(o, "GroupBox10"), "Pseudo-phase portait", &o},
        {control<QGroupBox>(o, "GroupBox12"), "Visual", control<QGroupBox>(o, "GroupBox10")},
        {control<QGroupBox>(o, "GroupBox11"), "Line type", control<QGroupBox>(o, "GroupBox10")},
        {control<QGroupBox>(o, "GroupBox13"), "5 Schedules", &o},
        {control<QGroupBox>(o, "GroupBox14"), "Line type", control<QGroupBox>(o, "GroupBox13")},
    };
    for (const Group& g : groups) {
        EXPECT_EQ(g.group->title(), g.title) << g.title;
        EXPECT_EQ(g.group->parent(), g.parent) << g.title;
    }
    EXPECT_EQ(control<QPushButton>(o, "Button1")->text(), "OK");
    // Nothing in the dialog's design state differs from the window's.
    EXPECT_FALSE(control<vortane::Chart>(schedulePage(form), "Chart1")->view3D());
    // The agreement matters for the boxes that invert their property: one that started out of step
    // with its chart would stay out of step through every later change.
    EXPECT_TRUE(control<vortane::Chart>(schedulePage(form), "Chart1")->legendVisible());
    EXPECT_FALSE(control<vortane::Chart>(phasePage(form), "Chart2")->legendVisible());
    EXPECT_FALSE(control<vortane::Chart>(pseudoPhasePage(form), "Chart3")->legendVisible());
}

// Shows that the dialog has no pending state. A box acts on the window as soon as it changes, and
// OK has nothing left to apply.
TEST_F(OptionsTest, TheOptionsCommandShowsTheDialogModallyAndOkOnlyClosesIt) {
    start();
    bool shownModal = false;
    // Queued before the action is triggered, because the trigger does not return while the modal
    // dialog is open. The zero timer fires inside the dialog's own event loop, and the click on OK
    // there is what ends that loop. Queued after the trigger, it would come too late and the test
    // would hang.
    QTimer::singleShot(0, form.get(), [&] {
        shownModal = options().isVisible() && options().isModal();
        control<QCheckBox>(options(), "CheckBox1")->setChecked(true);
        control<QPushButton>(options(), "Button1")->click();
    });
    // Blocks until the lambda above has closed the dialog, so `shownModal` is already set when the
    // next line reads it.
    form->ActionList1.OptionsAction->trigger();
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(options().isVisible());
    // The change took effect when it was made and stays.
    EXPECT_TRUE(control<vortane::Chart>(schedulePage(form), "Chart1")->view3D());
}

// ---- handlers --------------------------------------------------------------------------------

TEST_F(OptionsTest, TheFirstFiveBoxesInvertTheirPropertyRatherThanCopyTheirState) {
    start();
    TForm4& o = options();
    // Pairs a box with a way to read and to set the window's property behind its back. The
    // property is phrased as the box's caption puts it, so "Hide Toolbar" goes with `isHidden()`
    // and not with visibility.
    struct Case {
        QCheckBox* box;
        std::function<bool()> property;
        std::function<void(bool)> setProperty;
    };
    vortane::Chart* chart1 = control<vortane::Chart>(schedulePage(form), "Chart1");
    vortane::Chart* chart2 = control<vortane::Chart>(phasePage(form), "Chart2");
    vortane::Chart* chart3 = control<vortane::Chart>(pseudoPhasePage(form), "Chart3");
    QToolBar* bar = control<QToolBar>(form, "ToolBar1");
    // The lambdas copy the chart and toolbar pointers, so the window must outlive this table. It
    // does, as the fixture resets it only in `TearDown`.
    const Case cases[] = {
        {control<QCheckBox>(o, "CheckBox1"), [=] { return chart1->view3D(); },
         [=](bool v) { chart1->setView3D(v); }},
        {control<QCheckBox>(o, "CheckBox2"), [=] { return chart1->legendVisible(); },
         [=](bool v) { chart1->setLegendVisible(v); }},
        {control<QCheckBox>(o, "CheckBox3"), [=] { return bar->isHidden(); },
         [=](bool v) { bar->setHidden(v); }},
        {control<QCheckBox>(o, "CheckBox4"), [=] { return chart2->legendVisible(); },
         [=](bool v) { chart2->setLegendVisible(v); }},
        {control<QCheckBox>(o, "CheckBox5"), [=] { return chart3->legendVisible(); },
         [=](bool v) { chart3->setLegendVisible(v); }},
    };
    // Each round leaves the box and its property as it found them, so the cases do not depend on
    // their order.
    for (const Case& c : cases) {
        const bool before = c.property();
        c.box->toggle();
        EXPECT_NE(c.property(), before) << c.box->objectName().toStdString();
        c.box->toggle();
        EXPECT_EQ(c.property(), before) << c.box->objectName().toStdString();
        // Out of step (nothing in the program does this), a change still inverts.
        c.setProperty(!before);
        // With CheckBox1, the box is unchecked and `view3D` was just set to true. The toggle
        // checks the box and inverts the property to false, which equals `before`. A handler that
        // copied the box's state would leave it true and fail here.
        c.box->toggle();
        EXPECT_EQ(c.property(), before) << c.box->objectName().toStdString();
        // Brings the box back to its first state. This toggle inverts the property once more, to
        // `!before`, which is why the next line has to set it back by hand.
        c.box->toggle();
        c.setProperty(before);
    }
}

// The counterpart of the test above: these handlers take the box's new state as the value, so a
// property that got out of step is put right at the next change.
TEST_F(OptionsTest, TheOtherBoxesSetTheirPropertyFromTheirState) {
    start();
    TForm4& o = options();
    PhasePage& phase = *phasePage(form);
    PseudoPhasePage& pseudo = *pseudoPhasePage(form);
    control<QCheckBox>(o, "CheckBox8")->setChecked(true);
    // `isHidden()` tells whether the widget itself was hidden. `isVisible()` would also be false
    // when only the page around it is not showing, whatever the box had done.
    EXPECT_FALSE(control<vortane::Chart>(phase, "Chart9")->isHidden());
    EXPECT_FALSE(control<QGroupBox>(phase, "GroupBox10")->isHidden());
    // The page's layout followed: the portrait shares the page with the second chart.
    EXPECT_EQ(control<vortane::Chart>(phase, "Chart2")->height(), (phase.height() / 3) * 2);
    // The division comes first and drops the remainder, and the expected height must be computed
    // the same way. A page 620 high gives 620 / 3 = 206 and then 412, whereas 620 * 2 / 3 would
    // give 413.
    control<QCheckBox>(o, "CheckBox9")->setChecked(true);
    EXPECT_FALSE(control<vortane::Chart>(pseudo, "Chart10")->isHidden());
    EXPECT_FALSE(control<QGroupBox>(pseudo, "GroupBox11")->isHidden());
    EXPECT_EQ(control<vortane::Chart>(pseudo, "Chart3")->height(), (pseudo.height() / 3) * 2);
    // Out of step with the box, its next change sets the state it shows.
    phase.setSecondChartVisible(false);
    // The chart is already hidden when the box is unchecked, and it must stay hidden. A handler
    // that inverted would show it again.
    control<QCheckBox>(o, "CheckBox8")->setChecked(false);
    EXPECT_TRUE(control<vortane::Chart>(phase, "Chart9")->isHidden());
    control<QCheckBox>(o, "CheckBox9")->setChecked(false);
    EXPECT_TRUE(control<vortane::Chart>(pseudo, "Chart10")->isHidden());
    EXPECT_TRUE(control<QGroupBox>(pseudo, "GroupBox11")->isHidden());
    // With the second chart gone, the portrait takes the full height of the page again and not two
    // thirds of it.
    EXPECT_EQ(control<vortane::Chart>(pseudo, "Chart3")->height(), pseudo.height());

    // "Show time" shows the 5 Schedules page's time label.
    control<QCheckBox>(o, "CheckBox7")->setChecked(false);
    EXPECT_TRUE(control<QLabel>(fiveSchedulesPage(form), "Label20")->isHidden());
    control<QCheckBox>(o, "CheckBox7")->setChecked(true);
    EXPECT_FALSE(control<QLabel>(fiveSchedulesPage(form), "Label20")->isHidden());
}

// The left edge moves from 204 to 139, and the 65 pixels gained (204 - 139) go into the width, so
// the charts grow to the left and their right edges stay where they were.
TEST_F(OptionsTest, SchedulesPropertiesOffMovesTheFiveChartsTo139AndWidensThemBy65) {
    start();
    FiveSchedulesPage& page = *fiveSchedulesPage(form);
    // Copies of the geometries, taken before the box changes, since the charts themselves are
    // about to move.
    std::vector<QRect> before;
    for (vortane::Chart* c : page.charts())
        before.push_back(c->geometry());
    // The 65 used below rests on this starting edge, so the test stops here if the design places
    // the charts elsewhere.
    ASSERT_EQ(before[0].x(), 204);

    control<QCheckBox>(options(), "CheckBox6")->setChecked(false);
    EXPECT_EQ(page.FiveChartsLeft, 139);
    for (int k = 0; k < 5; ++k) {
        const QRect now = page.charts()[k]->geometry();
        EXPECT_EQ(now.x(), 139) << k;
        EXPECT_EQ(now.width(), before[k].width() + 65) << k;
        EXPECT_EQ(now.y(), before[k].y()) << k;
        // Follows from the two checks above: x falls by 65 and the width rises by 65, so their sum
        // does not change.
        EXPECT_EQ(now.right(), before[k].right()) << k;
    }
    // The window's layout keeps the new edge.
    form->resize(1100, 720);
    // Lets pending resize and layout events run, so the positions read next are those of the new
    // window size.
    QCoreApplication::processEvents();
    EXPECT_EQ(page.charts()[2]->x(), 139);
    // The chart reaches from the edge at 139 to the right side of the page. A layout that still
    // used 204 would pass the direct checks above and fail here.
    EXPECT_EQ(page.charts()[2]->width(), page.width() - 139);

    control<QCheckBox>(options(), "CheckBox6")->setChecked(true);
    // Checking the box restores the wide margin for the current window size. The width is
    // therefore compared with the page as it is now and not with the geometries saved in `before`.
    EXPECT_EQ(page.FiveChartsLeft, 204);
    EXPECT_EQ(page.charts()[4]->x(), 204);
    EXPECT_EQ(page.charts()[4]->width(), page.width() - 204);
}

TEST_F(OptionsTest, HidingTheToolBarGivesItsRoomToThePages) {
    start();
    // Settles the first layout, so that `pageHeight` is the height with the toolbar in place and
    // not a value from before the layout ran.
    QCoreApplication::processEvents();
    const int pageHeight = schedulePage(form)->height();
    control<QCheckBox>(options(), "CheckBox3")->setChecked(true);
    // Hiding a toolbar only posts a request for a new layout. The page has its new height after
    // the events have been handled.
    QCoreApplication::processEvents();
    EXPECT_TRUE(control<QToolBar>(form, "ToolBar1")->isHidden());
    EXPECT_GT(schedulePage(form)->height(), pageHeight);
    // The chart must follow the page into the room gained, or a strip below it would stay empty.
    EXPECT_EQ(control<vortane::Chart>(schedulePage(form), "Chart1")->height(),
              schedulePage(form)->height());
}

TEST_F(OptionsTest, LineTypesSetThePensOfTheirCharts) {
    start();
    TForm4& o = options();
    Pens p = pensOf(*form);
    EXPECT_EQ(p.schedule, thin6);
    EXPECT_EQ(p.five, thin5);
    // Checking a radio button also unchecks its partner, so a single call here moves the pair from
    // Thin to Fat.
    control<QRadioButton>(o, "RadioButton2")->setChecked(true);
    control<QRadioButton>(o, "RadioButton10")->setChecked(true);
    p = pensOf(*form);
    EXPECT_EQ(p.schedule, fat6);
    EXPECT_EQ(p.five, fat5);
    // Only series k of chart k is a curve there; the others keep their pens.
    EXPECT_EQ(control<vortane::Chart>(fiveSchedulesPage(form), "Chart4")->series(1)->penWidth(), 1);
    EXPECT_FALSE(control<QRadioButton>(o, "RadioButton1")->isChecked());
    // Going back matters as much as going there: it shows that "Thin" sets width 1 itself, where
    // the first check had merely found the design's pens.
    control<QRadioButton>(o, "RadioButton1")->setChecked(true);
    control<QRadioButton>(o, "RadioButton9")->setChecked(true);
    p = pensOf(*form);
    EXPECT_EQ(p.schedule, thin6);
    EXPECT_EQ(p.five, thin5);
}

// `page` serves both as the label printed for a case and as the switch that `pageBox` and
// `portraitPen` compare with "phase".
struct FatPair {
    const char* page;
    const char* thin; ///< the design name of the dialog's "Thin"
    const char* fat;  ///< and of its "Fat"
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of `FatPair`. Without
// it a failing case would print the raw bytes of the struct, which are pointers and tell the
// reader nothing.
void PrintTo(const FatPair& p, std::ostream* os) {
    *os << p.page;
}

// `WithParamInterface` adds the parameter to a fixture that already derives from `Test`.
// `TestWithParam` would bring in a second `Test` base.
class FatPortraitTest : public OptionsTest, public ::testing::WithParamInterface<FatPair> {
protected:
    // The page's boxes share names with boxes of the dialog that do something else: CheckBox4 is a
    // legend box there and CheckBox8 shows two schedules. The lookup must therefore start from the
    // page. A label other than "phase" selects the pseudo-phase page.
    QCheckBox* pageBox() const {
        return std::string(GetParam().page) == "phase"
                   ? control<QCheckBox>(phasePage(form), "CheckBox4")
                   : control<QCheckBox>(pseudoPhasePage(form), "CheckBox8");
    }
    // Converted to `std::string` so that the text is compared and not the addresses of two
    // literals.
    int portraitPen() const {
        return std::string(GetParam().page) == "phase" ? pensOf(*form).phase : pensOf(*form).pseudo;
    }
};

// Two controls on different forms show one setting, and each handler sets the other control. The
// chain ends because Qt emits `toggled` only when the state really changes, so setting a control
// to the state it already has goes no further.
TEST_P(FatPortraitTest, TheDialogsFatAndThePagesFatPortaitBoxFollowEachOtherWithoutLooping) {
    start();
    QRadioButton* thin = control<QRadioButton>(options(), GetParam().thin);
    QRadioButton* fat = control<QRadioButton>(options(), GetParam().fat);
    QCheckBox* box = pageBox();
    // Attached after `start()`, so the counts hold nothing but the changes made by the clicks
    // below.
    QSignalSpy boxChanges(box, &QCheckBox::toggled);
    QSignalSpy fatChanges(fat, &QRadioButton::toggled);

    fat->click(); // the user picks "Fat" here
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(portraitPen(), 2);
    // One click gives one change on each side. A second signal would mean that the box had
    // answered back and switched the dialog's button again.
    EXPECT_EQ(boxChanges.count(), 1);
    EXPECT_EQ(fatChanges.count(), 1);

    box->click(); // and unchecks "Fat portait" on the page
    // Qt does not let the checked button of an exclusive pair be unchecked directly, so the page's
    // box returns the dialog to the thin state by way of the "Thin" button.
    EXPECT_TRUE(thin->isChecked());
    EXPECT_FALSE(fat->isChecked());
    EXPECT_EQ(portraitPen(), 1);
    EXPECT_EQ(boxChanges.count(), 2);
    EXPECT_EQ(fatChanges.count(), 2);

    // The same way as the first step but started from the page, so both directions are covered for
    // checking. Each control has then changed three times in three clicks.
    box->click();
    EXPECT_TRUE(fat->isChecked());
    EXPECT_EQ(portraitPen(), 2);
    EXPECT_EQ(boxChanges.count(), 3);
    EXPECT_EQ(fatChanges.count(), 3);
}

INSTANTIATE_TEST_SUITE_P(Portraits, FatPortraitTest,
                         ::testing::Values(FatPair{"phase", "RadioButton5", "RadioButton6"},
                                           FatPair{"pseudo", "RadioButton7", "RadioButton8"}));

// ---- reading the key at the first show --------------------------------------------------------

TEST_F(OptionsTest, WithoutAKeyNothingIsReadNoLanguageCanBeChosenAndNothingIsWritten) {
    start();
    TForm4& o = options();
    EXPECT_TRUE(boxes.shown.empty());
    // A missing key disables the two buttons themselves. A running construction disables the group
    // around them instead, so the two reasons do not overwrite each other.
    EXPECT_FALSE(control<QRadioButton>(o, "RadioButton3")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(o, "RadioButton4")->isEnabled());
    // The greyed buttons say why, and what makes the key.
    for (const char* name : {"RadioButton3", "RadioButton4"})
        EXPECT_TRUE(control<QRadioButton>(o, name)->toolTip().contains(
            QLatin1String("\"vortane settings init\"")))
            << name;
    EXPECT_EQ(control<QGroupBox>(o, "GroupBox3")->toolTip(),
              control<QRadioButton>(o, "RadioButton4")->toolTip());
    // The English captions fit their boxes: they keep the design's one line and places.
    EXPECT_EQ(control<QCheckBox>(o, "CheckBox6")->text(), "Schedules properties");
    // The place the design gives "Show time". The Russian captions move this box down, so the
    // English window must show that it is left alone when there is nothing to make room for.
    EXPECT_EQ(control<QCheckBox>(o, "CheckBox7")->geometry(), QRect(16, 110, 170, 19));
    EXPECT_TRUE(form->InterfaceLanguage.isEmpty());
    EXPECT_EQ(control<QPushButton>(schedulePage(form), "consGraph")->text(), "Construct");
    // Every option still works for this run...
    control<QCheckBox>(o, "CheckBox1")->setChecked(true);
    EXPECT_TRUE(control<vortane::Chart>(schedulePage(form), "Chart1")->view3D());
    // `setChecked` works on a disabled button, whereas `click()` would do nothing, so the handler
    // can be reached even though the button is greyed.
    control<QRadioButton>(o, "RadioButton4")
        ->setChecked(true); // as landvibor would; the button itself does nothing
    EXPECT_EQ(control<QPushButton>(schedulePage(form), "consGraph")->text(), "Construct");
    // ... and closing keeps nothing.
    form->close();
    // Neither the file nor its folder may appear: a close without a key must not create one, or
    // the next start would find a key nobody asked for.
    EXPECT_FALSE(QFileInfo::exists(keyFile()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("SoftWare"))));
    EXPECT_TRUE(boxes.shown.empty());
}

// Storing the opposite of every design value makes each setting visible: one that was skipped in
// the reading would still show its design state and fail its check.
TEST_F(OptionsTest, AFullKeyWithRussianShowsTheWindowInRussianWithEveryValueApplied) {
    QMap<QString, bool> changed;
    for (const StoredSetting& b : storedBooleans)
        changed.insert(QLatin1String(b.name), !b.design);
    // `changed` turns both halves of a Thin/Fat pair, so they stay complementary:
    // `GraphLineTypeThin` goes from 1 to 0 and `GraphLineTypeFat` from 0 to 1.
    writeFullKey(QStringLiteral("Rus"), changed);

    // The steps of `start()` written out, to leave room for checks between building the window and
    // showing it.
    form = std::make_unique<TForm1>();
    form->resize(1000, 700);
    // Nothing is applied before the window is first shown.
    EXPECT_EQ(control<QPushButton>(schedulePage(form), "consGraph")->text(), "Construct");
    EXPECT_FALSE(control<vortane::Chart>(schedulePage(form), "Chart1")->view3D());
    // The first show reads the key, so everything checked below has happened by the time this call
    // returns.
    form->show();

    TForm4& o = options();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    EXPECT_EQ(form->InterfaceLanguage, "Rus");
    EXPECT_EQ(control<QPushButton>(schedulePage(form), "consGraph")->text(),
              QString::fromUtf8("Построить"));
    EXPECT_TRUE(control<QRadioButton>(o, "RadioButton4")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(o, "RadioButton3")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(o, "RadioButton3")->isEnabled());
    EXPECT_TRUE(control<QGroupBox>(o, "GroupBox3")->toolTip().isEmpty());
    EXPECT_TRUE(control<QRadioButton>(o, "RadioButton4")->toolTip().isEmpty());
    // "Подписи графиков (имя и максимум)" is wider than its box: its bracket goes to a second
    // line inside the box, and Show time moves below it, still inside the group.
    const QCheckBox* labels = control<QCheckBox>(o, "CheckBox6");
    const QCheckBox* time = control<QCheckBox>(o, "CheckBox7");
    EXPECT_EQ(labels->text(), QString::fromUtf8("Подписи графиков\n(имя и максимум)"));
    // The box must have grown to hold both lines. Otherwise the second line would be cut off
    // although the text itself is right.
    EXPECT_GE(labels->height(), labels->sizeHint().height());
    EXPECT_LE(labels->sizeHint().width(), labels->width());
    EXPECT_GE(time->y(), labels->geometry().bottom());
    // Both rectangles are in the group's own coordinates, since the box is its child, so they can
    // be compared without mapping.
    EXPECT_LE(time->geometry().bottom(), control<QGroupBox>(o, "GroupBox13")->contentsRect().bottom());

    EXPECT_TRUE(control<QToolBar>(form, "ToolBar1")->isHidden());
    EXPECT_TRUE(control<vortane::Chart>(schedulePage(form), "Chart1")->view3D());
    EXPECT_FALSE(control<vortane::Chart>(schedulePage(form), "Chart1")->legendVisible());
    EXPECT_TRUE(control<vortane::Chart>(phasePage(form), "Chart2")->legendVisible());
    EXPECT_TRUE(control<vortane::Chart>(pseudoPhasePage(form), "Chart3")->legendVisible());
    EXPECT_FALSE(control<vortane::Chart>(phasePage(form), "Chart9")->isHidden());
    EXPECT_FALSE(control<vortane::Chart>(pseudoPhasePage(form), "Chart10")->isHidden());
    // `5GRGraphsProperties` was stored as 0, which unchecks "Schedules properties" and moves the
    // charts to 139, just as a click would.
    EXPECT_EQ(fiveSchedulesPage(form)->FiveChartsLeft, 139);
    EXPECT_FALSE(control<QCheckBox>(o, "CheckBox7")->isChecked());
    EXPECT_TRUE(control<QLabel>(fiveSchedulesPage(form), "Label20")->isHidden());
    const Pens p = pensOf(*form);
    EXPECT_EQ(p.schedule, fat6);
    EXPECT_EQ(p.five, fat5);
    EXPECT_EQ(p.phase, 2);
    EXPECT_EQ(p.pseudo, 2);
    // "Fat" stored for the phase portrait also checks that page's box.
    EXPECT_TRUE(control<QCheckBox>(phasePage(form), "CheckBox4")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(pseudoPhasePage(form), "CheckBox8")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(o, "TrailCheckBox")->isChecked());
    EXPECT_TRUE(phasePage(form)->trail());
    EXPECT_TRUE(pseudoPhasePage(form)->trail());
}

// An empty key is not the same as no key: the file exists, so it is read, reported and later
// written. The first required value missing from it ends the reading.
TEST_F(OptionsTest, AnEmptyKeyStopsAtHTAndTheNextCloseWritesEveryBoolean) {
    writeKey("");
    start();
    // One box and not one for each missing value, because the reading stops at the first. Asserted
    // so that `lastText()` has a message to return.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.lastIsError());
    EXPECT_EQ(boxes.lastText(), "Failed to get data for 'HT'");
    EXPECT_EQ(control<QPushButton>(schedulePage(form), "consGraph")->text(), "Construct");
    EXPECT_TRUE(form->InterfaceLanguage.isEmpty());
    // The buttons depend on the key being there and not on its holding a language, so they are
    // enabled here even though a click will not switch anything.
    EXPECT_TRUE(control<QRadioButton>(options(), "RadioButton4")->isEnabled());

    form->close();
    const QMap<QString, QString> values = keyValues();
    // Nothing was read, so the controls still show the design and the close stores exactly that.
    for (const StoredSetting& b : storedBooleans)
        EXPECT_EQ(values.value(QLatin1String(b.name)), b.design ? "1" : "0") << b.name;
    EXPECT_FALSE(values.contains(QStringLiteral("Languages")));
    // Together with the loop above this proves that the key holds the Booleans and no other entry.
    EXPECT_EQ(values.size(), static_cast<int>(storedBooleans.size()));

    // The next start reads the key whole; without a language neither button switches.
    boxes.clear();
    // Assigns a new window over the closed one. The new one is built before the old one is
    // destroyed, so pointers to controls must be fetched again afterwards.
    start();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    // The click reaches the handler, but `InterfaceLanguage` is empty after this start too, so the
    // captions stay and no language is stored.
    control<QRadioButton>(options(), "RadioButton4")->click();
    EXPECT_EQ(control<QPushButton>(schedulePage(form), "consGraph")->text(), "Construct");
    EXPECT_FALSE(keyValues().contains(QStringLiteral("Languages")));
}

TEST_F(OptionsTest, AWrongTypeStopsTheReadingThereAndTheLanguageIsNotApplied) {
    // The values on both sides of the bad `GraphLineTypeThin` differ from the design, so the
    // window shows exactly how far the reading got.
    writeKey("[General]\nLanguages=Rus\nHT=1\nGraphLegend=0\nGraph3D=1\nPPlegend=1\n"
             "PPPlegend=1\n5GRGraphsProperties=0\n5GRTimeShow=0\nGraphLineTypeThin=thin\n"
             "GraphLineTypeFat=1\nPP2GS=1\n");
    start();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.lastText(), "Invalid data type for 'GraphLineTypeThin'");
    // What was read before it is applied ...
    EXPECT_TRUE(control<QToolBar>(form, "ToolBar1")->isHidden());
    EXPECT_TRUE(control<vortane::Chart>(schedulePage(form), "Chart1")->view3D());
    EXPECT_EQ(fiveSchedulesPage(form)->FiveChartsLeft, 139);
    // ... the rest keeps its state, and the window stays English.
    EXPECT_EQ(pensOf(*form).schedule, thin6);
    EXPECT_TRUE(control<vortane::Chart>(phasePage(form), "Chart9")->isHidden());
    // `Languages=Rus` stands first in the key and is valid, yet the captions are switched only
    // after a reading without errors.
    EXPECT_EQ(control<QPushButton>(schedulePage(form), "consGraph")->text(), "Construct");
    // English is what shows, so Russian can be chosen.
    EXPECT_EQ(form->InterfaceLanguage, "Eng");
    control<QRadioButton>(options(), "RadioButton4")->click();
    EXPECT_EQ(control<QPushButton>(schedulePage(form), "consGraph")->text(),
              QString::fromUtf8("Построить"));
    // Read before the close: choosing a language stores it at once, whereas the Booleans wait
    // until the window closes.
    EXPECT_EQ(keyValues().value(QStringLiteral("Languages")), "Rus");

    // The close repairs the key.
    form->close();
    const QMap<QString, QString> values = keyValues();
    // The close writes the state of the controls, where "Thin" is still checked, so the text
    // "thin" is replaced by 1 and the Fat value that was never applied becomes 0.
    EXPECT_EQ(values.value(QStringLiteral("GraphLineTypeThin")), "1");
    EXPECT_EQ(values.value(QStringLiteral("GraphLineTypeFat")), "0");
    EXPECT_EQ(values.value(QStringLiteral("HT")), "1");
}

TEST_F(OptionsTest, NamesDifferingInCaseAreTheValuesTheyName) {
    // Some of the names differ from the table in every capital letter and some, like `PPlegend`,
    // in a single one. Values unlike the design, such as the two legends and the trail, show that
    // they were really read.
    writeKey("[General]\nlanguages=Eng\nht=0\nGRAPHLEGEND=1\ngraph3d=0\nPPlegend=1\n"
             "PPPlegend=1\n5grgraphsproperties=1\n5grtimeshow=1\ngraphlinetypethin=1\n"
             "graphlinetypefat=0\npplinetypethin=1\npplinetypefat=0\nppplinetypethin=1\n"
             "ppplinetypefat=0\n5graphslinetypethin=1\n5graphslinetypefat=0\npp2gs=0\n"
             "ppp2gs=0\ntrail=1\n");
    start();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    EXPECT_EQ(form->InterfaceLanguage, "Eng");
    EXPECT_TRUE(control<QCheckBox>(options(), "CheckBox4")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(options(), "TrailCheckBox")->isChecked());
    EXPECT_TRUE(control<vortane::Chart>(phasePage(form), "Chart2")->legendVisible());
    EXPECT_TRUE(control<vortane::Chart>(pseudoPhasePage(form), "Chart3")->legendVisible());

    // Changed so that the 0 written at close cannot be mistaken for the 1 that was read.
    control<QCheckBox>(options(), "CheckBox4")->setChecked(false);
    form->close();
    const QMap<QString, QString> values = keyValues();
    // "PPlegend" read, "PPLegend" written: one value, now spelled as written.
    EXPECT_EQ(values.value(QStringLiteral("PPLegend")), "0");
    // An old spelling left beside the new one would give the key two entries for one setting, with
    // different values here.
    EXPECT_FALSE(values.contains(QStringLiteral("PPlegend")));
    EXPECT_EQ(values.value(QStringLiteral("PPPLegend")), "1");
    EXPECT_EQ(values.value(QStringLiteral("Trail")), "1");
    EXPECT_FALSE(values.contains(QStringLiteral("trail")));
    // The language and every Boolean, each once.
    EXPECT_EQ(values.size(), 1 + static_cast<int>(storedBooleans.size()));
}

class UnknownLanguageTest : public OptionsTest,
                            public ::testing::WithParamInterface<const char*> {};

// A stored language that the program does not know is kept as it is: it is not reported, not
// replaced by "Eng", and not overwritten when a button is clicked.
TEST_P(UnknownLanguageTest, TheInterfaceStartsInEnglishAndNeitherButtonChangesAnything) {
    writeFullKey(QString::fromLatin1(GetParam()));
    start();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    // The member holds the text as stored, so it cannot be used to tell which language the window
    // shows. The captions checked below tell that.
    EXPECT_EQ(form->InterfaceLanguage, QString::fromLatin1(GetParam()));
    control<QRadioButton>(options(), "RadioButton4")->click();
    EXPECT_EQ(control<QPushButton>(schedulePage(form), "consGraph")->text(), "Construct");
    control<QRadioButton>(options(), "RadioButton3")->click();
    EXPECT_EQ(control<QPushButton>(schedulePage(form), "consGraph")->text(), "Construct");
    // A click that does not switch must not store anything either, or the value in the key would
    // be lost.
    EXPECT_EQ(keyValues().value(QStringLiteral("Languages")), QString::fromLatin1(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(StoredLanguages, UnknownLanguageTest, ::testing::Values("Deu", ""));

// The Thin/Fat pair is stored as two values but written from one: Fat is the opposite of Thin.
// With neither button checked, Thin gives 0 and Fat therefore 1, although "Fat" was not checked.
TEST_F(OptionsTest, BothThinAndFatStoredOffLeavesNeitherCheckedAndCloseWritesThinOff) {
    // Only Thin is changed. Fat keeps its design value 0, so the key holds 0 for both.
    writeFullKey(QStringLiteral("Eng"), {{QStringLiteral("GraphLineTypeThin"), false}});
    start();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(control<QRadioButton>(options(), "RadioButton1")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(options(), "RadioButton2")->isChecked());
    form->close();
    EXPECT_EQ(keyValues().value(QStringLiteral("GraphLineTypeThin")), "0");
    EXPECT_EQ(keyValues().value(QStringLiteral("GraphLineTypeFat")), "1");
}

// ---- writing ---------------------------------------------------------------------------------

TEST_F(OptionsTest, CloseWritesTheControlsStatesAndEachThinFatPairComplementary) {
    writeFullKey(QStringLiteral("Eng"));
    start();
    TForm4& o = options();
    control<QCheckBox>(o, "CheckBox3")->setChecked(true);
    control<QCheckBox>(o, "CheckBox2")->setChecked(false);
    control<QCheckBox>(o, "CheckBox9")->setChecked(true);
    control<QCheckBox>(o, "CheckBox6")->setChecked(false);
    control<QRadioButton>(o, "RadioButton6")->setChecked(true);
    control<QRadioButton>(o, "RadioButton10")->setChecked(true);
    form->close();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    // The whole map is compared, so a missing or an extra entry fails as well. Of the boxes
    // changed above, CheckBox3 gives `HT`, CheckBox2 `GraphLegend`, CheckBox9 `PPP2GS` and
    // CheckBox6 `5GRGraphsProperties`. RadioButton6 turns the `PPLineType` pair to 0 and 1, and
    // RadioButton10 the `5GraphsLineType` pair.
    const QMap<QString, QString> expected = {
        {"Languages", "Eng"},
        {"HT", "1"},
        {"GraphLegend", "0"},
        {"Graph3D", "0"},
        {"PPLegend", "0"},
        {"PPPLegend", "0"},
        {"5GRGraphsProperties", "0"},
        {"5GRTimeShow", "1"},
        {"PP2GS", "0"},
        {"PPP2GS", "1"},
        {"GraphLineTypeThin", "1"},
        {"GraphLineTypeFat", "0"},
        {"PPLineTypeThin", "0"},
        {"PPLineTypeFat", "1"},
        {"PPPLineTypeThin", "1"},
        {"PPPLineTypeFat", "0"},
        {"5GraphsLineTypeThin", "0"},
        {"5GraphsLineTypeFat", "1"},
        {"Trail", "0"},
    };
    EXPECT_EQ(keyValues(), expected);
}

TEST_F(OptionsTest, AKeyThatCannotBeWrittenIsAnErrorBoxAtCloseAndTheWindowStillCloses) {
    // The superuser ignores permissions; a key linked into /proc takes no temporary file.
    QDir(dir.path()).mkpath(QStringLiteral("SoftWare"));
    // Asserted because without the link there would be no key at all. A close would then write
    // nothing, and the test would fail for a different reason.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/version"), keyFile()));
    start();
    boxes.clear(); // what the start made of a file that is no key
    // `close()` returns true when the window accepted the close event, so the failure to save is
    // reported without keeping the user in the program.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.lastIsError());
    // Only the opening words are compared, so the rest of the message is left open. The text is
    // printed if they do not match.
    EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral("Cannot save the settings to")))
        << boxes.lastText().toStdString();
}

// Storing the choice and switching the captions are separate steps, and a failure of the first is
// reported without holding back the second.
TEST_F(OptionsTest, ALanguageThatCannotBeStoredStillSwitchesForThisRun) {
    QDir(dir.path()).mkpath(QStringLiteral("SoftWare"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/version"), keyFile()));
    start();
    boxes.clear();
    // The linked file gives no usable language, and a window without one ignores the buttons.
    // Setting the member by hand gets the click past that condition and on to the failing write.
    form->InterfaceLanguage = QStringLiteral("Eng"); // as a key holding "Eng" would give
    control<QRadioButton>(options(), "RadioButton4")->click();
    // The message comes from the click itself and not from a close, since a chosen language is
    // stored immediately.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral("Cannot save the settings to")));
    EXPECT_EQ(control<QPushButton>(schedulePage(form), "consGraph")->text(),
              QString::fromUtf8("Построить"));
}

// ---- the trail of the animated portraits ----------------------------------------------------

TEST_F(OptionsTest, TrailIsOffInTheDesignBesideOkAndSetsBothPortraitPages) {
    // Not shown, so no key is read, and the box and both pages are seen as the design leaves them.
    form = std::make_unique<TForm1>();
    TForm4& o = options();
    ASSERT_TRUE(control<QCheckBox>(o, "TrailCheckBox"));
    EXPECT_EQ(control<QCheckBox>(o, "TrailCheckBox")->objectName(), "TrailCheckBox");
    EXPECT_EQ(control<QCheckBox>(o, "TrailCheckBox")->text(), "Trail");
    EXPECT_FALSE(control<QCheckBox>(o, "TrailCheckBox")->isChecked());
    EXPECT_FALSE(phasePage(form)->trail());
    EXPECT_FALSE(pseudoPhasePage(form)->trail());
    // On the dialog, under both portrait groups, clear of every group and of OK.
    EXPECT_EQ(control<QCheckBox>(o, "TrailCheckBox")->parent(), &o);
    // The widgets compared below are direct children of the dialog, so their geometries share its
    // coordinates and can be intersected as they are. The inner groups need no check of their own,
    // being parts of these.
    const QRect box = control<QCheckBox>(o, "TrailCheckBox")->geometry();
    EXPECT_TRUE(o.rect().contains(box));
    // The element type is spelled out because the list mixes `QGroupBox` and `QPushButton`
    // pointers, from which no common type would be deduced.
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             control<QGroupBox>(o, "GroupBox8"), control<QGroupBox>(o, "GroupBox4"),
             control<QGroupBox>(o, "GroupBox13"), control<QGroupBox>(o, "GroupBox5"),
             control<QGroupBox>(o, "GroupBox10"), control<QPushButton>(o, "Button1")})
        EXPECT_FALSE(box.intersects(w->geometry())) << w->objectName().toStdString();
    EXPECT_GT(box.top(), control<QGroupBox>(o, "GroupBox5")->geometry().bottom());

    control<QCheckBox>(o, "TrailCheckBox")->setChecked(true);
    EXPECT_TRUE(phasePage(form)->trail());
    EXPECT_TRUE(pseudoPhasePage(form)->trail());
    // Switching off is checked on both pages too, so a handler that could only turn the trail on
    // would fail.
    control<QCheckBox>(o, "TrailCheckBox")->setChecked(false);
    EXPECT_FALSE(phasePage(form)->trail());
    EXPECT_FALSE(pseudoPhasePage(form)->trail());
}

// A full round trip: the box is changed in one window, stored by its close, and read from the file
// by a second window that shares nothing else with the first.
TEST_F(OptionsTest, TrailIsStoredAfterTheSeventeenAndReadBackAfterARestart) {
    writeFullKey(QStringLiteral("Eng"));
    start();
    control<QCheckBox>(options(), "TrailCheckBox")->setChecked(true);
    form->close();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    EXPECT_EQ(keyValues().value(QStringLiteral("Trail")), "1");
    // Pins the place of the trail at the end of the table, after the values that were there before
    // it.
    EXPECT_EQ(QString::fromLatin1(storedBooleans.back().name), "Trail");

    start();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    EXPECT_TRUE(control<QCheckBox>(options(), "TrailCheckBox")->isChecked());
    EXPECT_TRUE(phasePage(form)->trail());
    EXPECT_TRUE(pseudoPhasePage(form)->trail());
}

// A value that is not `required` may be absent: it keeps its design state and the reading goes on,
// where a missing required value like `HT` would stop it and leave the window in English.
TEST_F(OptionsTest, AKeyWrittenBeforeTheTrailReadsWholeWithTheTrailOff) {
    // The seventeen values, every one changed from its design state, and no trail.
    QByteArray text = "[General]\nLanguages=Rus\n";
    // Writing each required value as the opposite of its design shows that the whole key was
    // applied and not just read without a message.
    for (const StoredSetting& b : storedBooleans)
        if (b.required)
            text += QByteArray(b.name) + "=" + (b.design ? "0" : "1") + "\n";
    writeKey(text);
    start();
    // No error: everything is applied, the language too.
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    EXPECT_EQ(form->InterfaceLanguage, "Rus");
    EXPECT_TRUE(control<QRadioButton>(options(), "RadioButton4")->isChecked());
    EXPECT_TRUE(control<vortane::Chart>(pseudoPhasePage(form), "Chart3")->legendVisible());
    EXPECT_FALSE(control<QCheckBox>(options(), "TrailCheckBox")->isChecked());
    EXPECT_FALSE(phasePage(form)->trail());
    // The next close writes it with the others.
    form->close();
    // After one close the key holds the trail like any other value, so the optional case does not
    // come up again for this key.
    EXPECT_EQ(keyValues().value(QStringLiteral("Trail")), "0");
}

// Optional means that the value may be missing, not that it may hold anything: a trail that is
// present is checked for its type like the required values.
TEST_F(OptionsTest, ATrailOfTheWrongTypeIsReportedByNameLikeTheOthers) {
    QByteArray text = "[General]\nLanguages=Eng\n";
    // Required values get their design state, 1 or 0, and the one that is not required gets "yes".
    // The trail is thus the only value that can cause the message.
    for (const StoredSetting& b : storedBooleans)
        text += QByteArray(b.name) + "=" + (b.required ? (b.design ? "1" : "0") : "yes") + "\n";
    writeKey(text);
    start();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.lastText(), "Invalid data type for 'Trail'");
    EXPECT_FALSE(control<QCheckBox>(options(), "TrailCheckBox")->isChecked());
}

// ---- the Language group and the constructions ---------------------------------------------

TEST_F(OptionsTest, TheLanguageGroupIsHeldWhileAnAnimationRunsOnAnyPage) {
    writeFullKey(QStringLiteral("Eng"));
    start();
    // Opening the column also puts both pages on the stopped clock, so the animation does not
    // advance with real time. Twelve values make it last for several ticks.
    openColumn({1, 4, 2, 8, 5, 7, 3, 9, 6, 2, 4, 1});
    TForm4& o = options();
    ASSERT_TRUE(control<QGroupBox>(o, "GroupBox3")->isEnabled());

    // The Schedule page animates; the dialog opened meanwhile shows the group disabled, also
    // after an open asked for it (the animation keeps running through an open).
    control<QCheckBox>(schedulePage(form), "CheckBox1")->setChecked(true);
    // With the page's CheckBox1 checked, the button starts the timer and returns. The assertion
    // that follows makes sure an animation is running, or the rest would prove nothing.
    control<QPushButton>(schedulePage(form), "consGraph")->click();
    ASSERT_TRUE(control<QTimer>(schedulePage(form), "Timer1")->isActive());
    openColumn({1, 4, 2, 8, 5, 7, 3, 9, 6, 2, 4, 1});
    // Starts as true, the value that fails, so a lambda that never ran could not pass for a
    // disabled group.
    bool enabledInDialog = true;
    // Queued first for the same reason as in the test of the Options command: the call that shows
    // the dialog does not return until the OK click made here.
    QTimer::singleShot(0, &o, [&] {
        enabledInDialog = control<QGroupBox>(o, "GroupBox3")->isEnabled();
        control<QPushButton>(o, "Button1")->click();
    });
    form->OptionsActionExecute();
    EXPECT_FALSE(enabledInDialog);
    // Closing the dialog must not release the group, since the animation is still running.
    EXPECT_FALSE(control<QGroupBox>(o, "GroupBox3")->isEnabled());
    // Until it ends by itself.
    for (int tick = 0; tick < 12 && control<QTimer>(schedulePage(form), "Timer1")->isActive();
         ++tick)
        schedulePage(form)->Timer1Timer();
    // The loop gives up after 12 ticks, so an animation that did not end would fail here instead
    // of hanging the test.
    ASSERT_FALSE(control<QTimer>(schedulePage(form), "Timer1")->isActive());
    // The dialog was not opened again in between: the end of the animation itself releases the
    // group.
    EXPECT_TRUE(control<QGroupBox>(o, "GroupBox3")->isEnabled());

    // The phase portrait animates, and is aborted.
    control<QCheckBox>(phasePage(form), "CheckBox2")->setChecked(true);
    control<QPushButton>(phasePage(form), "Button5")->click();
    ASSERT_TRUE(control<QTimer>(phasePage(form), "Timer2")->isActive());
    // The group is one for the whole window, so the phase page holds it just as the Schedule page
    // did.
    EXPECT_FALSE(control<QGroupBox>(o, "GroupBox3")->isEnabled());
    // Stops the animation before its end. This way out has to release the group as well, or the
    // language could not be changed until the next construction finished.
    control<QPushButton>(phasePage(form), "Button4")->click();
    EXPECT_TRUE(control<QGroupBox>(o, "GroupBox3")->isEnabled());

    // A construction at once gives the group back at its end.
    control<QCheckBox>(phasePage(form), "CheckBox2")->setChecked(false);
    // With the animation box unchecked, the same button draws the portrait within the click. The
    // group must be free again when the click returns, with no timer left to release it later.
    control<QPushButton>(phasePage(form), "Button5")->click();
    EXPECT_TRUE(control<QGroupBox>(o, "GroupBox3")->isEnabled());
}

} // namespace

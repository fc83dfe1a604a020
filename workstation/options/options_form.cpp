/*
 * Builds the Options dialog with its controls in their design state and turns a change of a
 * control into calls on the main window. createControls makes the widgets and sets their first
 * states, then connectHandlers joins them to the handlers, so building the dialog changes nothing
 * in the main window. From then on a user's click, a stored setting and a page's "Fat portait" box
 * take the same path: the control's state changes, toggled is emitted and the handler calls main_.
 * The Language group also depends on the construction guard, which keeps it disabled during a
 * construction.
 */
#include "workstation/options/options_form.h"

#include "plots/plot_look.h"
#include "workstation/options/options_target.h"
#include "workstation/parts/construction_guard.h"
#include "workstation/parts/page_widgets.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace vortane::workstation {

namespace {

// The position is relative to the parent, so nested groups add up: RadioButton3 at (10, 18) in
// GroupBox3 at (8, 16) in GroupBox8 at (8, 8) stands at (26, 42) in the dialog.
QGroupBox* group(QWidget* parent, const char* name, const char* title, int x, int y, int w, int h) {
    return named(new QGroupBox(QString::fromUtf8(title), parent), name, x, y, w, h);
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption, int x, int y, int w) {
    return named(new QCheckBox(QString::fromUtf8(caption), parent), name, x, y, w, 19);
}

// The parent matters for more than the position: Qt makes radio buttons with the same parent
// exclusive, so each Thin/Fat pair needs a group box of its own.
QRadioButton* radioButton(QWidget* parent, const char* name, const char* caption, int x, int y,
                          int w) {
    return named(new QRadioButton(QString::fromUtf8(caption), parent), name, x, y, w, 19);
}

} // namespace

// The dialog keeps a reference to main, which must outlive it. The constructor already asks main
// for its construction guard, so that must be available by now.
TForm4::TForm4(OptionsTarget& main)
    : QDialog(nullptr), main_(main),
      languageFolder_(QCoreApplication::applicationDirPath() + QStringLiteral("/Languages")) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Options"));
    setFont(plots::designFont());
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // This must come before connectHandlers, which needs the control pointers. With the handlers
    // already connected, the initial checks would act on the main window: checking "Legend" would
    // invert the chart's legend.
    createControls();
    connectHandlers();
    // Relies on the fixed size set in createControls: the centre of 642 by 337 is (320, 168), so
    // an available area of 1920 by 1040 at the origin puts the dialog at (639, 351). Without a
    // screen the position is left alone.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The controls are deleted by Qt as children of the dialog; the About box is only pointed to and
// is not deleted here.
TForm4::~TForm4() = default;

// Three groups above two, each page's choices in one group; OK bottom right, the trail of both
// portraits beside it.
void TForm4::createControls() {
    setFixedSize(642, 337);

    GroupBox8 = group(this, "GroupBox8", "General", 8, 8, 232, 156);
    GroupBox3 = group(GroupBox8, "GroupBox3", "Language", 8, 16, 216, 66);
    RadioButton3 = radioButton(GroupBox3, "RadioButton3", "English", 10, 18, 196);
    RadioButton3->setChecked(true);
    RadioButton4 = radioButton(GroupBox3, "RadioButton4", "Russian", 10, 40, 196);
    GroupBox7 = group(GroupBox8, "GroupBox7", "Menu", 8, 88, 216, 58);
    CheckBox3 = checkBox(GroupBox7, "CheckBox3", "Hide Toolbar", 10, 24, 200);

    GroupBox4 = group(this, "GroupBox4", "Graph", 248, 8, 184, 156);
    GroupBox1 = group(GroupBox4, "GroupBox1", "Visual", 8, 16, 168, 66);
    CheckBox1 = checkBox(GroupBox1, "CheckBox1", "3D", 10, 18, 150);
    CheckBox2 = checkBox(GroupBox1, "CheckBox2", "Legend", 10, 40, 150);
    // The chart's legend must start shown to match: the handler inverts it, and a stored "checked"
    // emits no signal on a box that is already checked.
    CheckBox2->setChecked(true);
    GroupBox2 = group(GroupBox4, "GroupBox2", "Line type", 8, 88, 168, 58);
    RadioButton1 = radioButton(GroupBox2, "RadioButton1", "Thin", 10, 24, 74);
    RadioButton1->setChecked(true);
    RadioButton2 = radioButton(GroupBox2, "RadioButton2", "Fat", 86, 24, 76);

    GroupBox13 = group(this, "GroupBox13", "5 Schedules", 440, 8, 194, 156);
    GroupBox14 = group(GroupBox13, "GroupBox14", "Line type", 8, 16, 178, 58);
    RadioButton9 = radioButton(GroupBox14, "RadioButton9", "Thin", 10, 24, 78);
    RadioButton9->setChecked(true);
    RadioButton10 = radioButton(GroupBox14, "RadioButton10", "Fat", 92, 24, 80);
    // fitCaptions relies on this place: the box is 19 high and ends at 105, and "Show time" starts
    // at 110, the designTop there. Change them together.
    CheckBox6 = checkBox(GroupBox13, "CheckBox6", "Schedules properties", 16, 86, 170);
    CheckBox6->setChecked(true);
    CheckBox7 = checkBox(GroupBox13, "CheckBox7", "Show time", 16, 110, 170);
    CheckBox7->setChecked(true);

    GroupBox5 = group(this, "GroupBox5", "Phase portrait", 8, 172, 309, 124);
    GroupBox9 = group(GroupBox5, "GroupBox9", "Visual", 8, 16, 124, 58);
    CheckBox4 = checkBox(GroupBox9, "CheckBox4", "Legend", 10, 24, 108);
    GroupBox6 = group(GroupBox5, "GroupBox6", "Line type", 140, 16, 161, 58);
    RadioButton5 = radioButton(GroupBox6, "RadioButton5", "Thin", 10, 24, 70);
    RadioButton5->setChecked(true);
    RadioButton6 = radioButton(GroupBox6, "RadioButton6", "Fat", 84, 24, 72);
    CheckBox8 = checkBox(GroupBox5, "CheckBox8", "Show 2 schedules", 16, 90, 285);

    GroupBox10 = group(this, "GroupBox10", "Pseudo-phase portait", 325, 172, 309, 124);
    GroupBox12 = group(GroupBox10, "GroupBox12", "Visual", 8, 16, 124, 58);
    CheckBox5 = checkBox(GroupBox12, "CheckBox5", "Legend", 10, 24, 108);
    GroupBox11 = group(GroupBox10, "GroupBox11", "Line type", 140, 16, 161, 58);
    RadioButton7 = radioButton(GroupBox11, "RadioButton7", "Thin", 10, 24, 70);
    RadioButton7->setChecked(true);
    RadioButton8 = radioButton(GroupBox11, "RadioButton8", "Fat", 84, 24, 72);
    CheckBox9 = checkBox(GroupBox10, "CheckBox9", "Show 2 schedules", 16, 90, 285);

    // Under both portrait groups, whose animations it concerns, left of OK.
    TrailCheckBox = checkBox(this, "TrailCheckBox", "Trail", 16, 307, 301);

    Button1 = named(new QPushButton(QStringLiteral("OK"), this), "Button1", 554, 304, 80, 25);
    Button1->setDefault(true);
}

void TForm4::connectHandlers() {
    const std::pair<QCheckBox*, void (TForm4::*)()> boxes[] = {
        {CheckBox1, &TForm4::CheckBox1Click}, {CheckBox2, &TForm4::CheckBox2Click},
        {CheckBox3, &TForm4::CheckBox3Click}, {CheckBox4, &TForm4::CheckBox4Click},
        {CheckBox5, &TForm4::CheckBox5Click}, {CheckBox6, &TForm4::CheckBox6Click},
        {CheckBox7, &TForm4::CheckBox7Click}, {CheckBox8, &TForm4::CheckBox8Click},
        {CheckBox9, &TForm4::CheckBox9Click}, {TrailCheckBox, &TForm4::TrailCheckBoxClick}};
    // toggled, not clicked: a state the program sets runs the handler too, and setting the
    // state a box already has runs nothing.
    for (const auto& [box, handler] : boxes)
        connect(box, &QCheckBox::toggled, this, handler);

    const std::pair<QRadioButton*, void (TForm4::*)()> radios[] = {
        {RadioButton1, &TForm4::RadioButton1Click}, {RadioButton2, &TForm4::RadioButton2Click},
        {RadioButton3, &TForm4::RadioButton3Click}, {RadioButton4, &TForm4::RadioButton4Click},
        {RadioButton5, &TForm4::RadioButton5Click}, {RadioButton6, &TForm4::RadioButton6Click},
        {RadioButton7, &TForm4::RadioButton7Click}, {RadioButton8, &TForm4::RadioButton8Click},
        {RadioButton9, &TForm4::RadioButton9Click}, {RadioButton10, &TForm4::RadioButton10Click}};
    // A radio button acts when it becomes checked, by a click or by the program.
    for (const auto& [radio, handler] : radios)
        connect(radio, &QRadioButton::toggled, this, [this, handler = handler](bool on) {
            // Choosing Fat emits toggled twice, off from Thin and on from Fat. Without this test
            // both handlers would run, and the pen would depend on their order.
            if (on)
                (this->*handler)();
        });

    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);

    // A construction holds the shared state from its start to its end or abort: the language
    // stays as it is meanwhile, whatever a page asks, and may change again once it is over.
    connect(&main_.constructionGuard(), &ConstructionGuard::runningChanged, this,
            [this](bool running) {
                // The end of a construction cancels an earlier request to disable the group, so a
                // page need not ask for it back.
                if (!running)
                    languageGroupWanted_ = true;
                // Enabling the group does not enable buttons that razm disabled themselves, so
                // without a settings key they stay grey after a construction.
                GroupBox3->setEnabled(!running && languageGroupWanted_);
            });
}

// The request is remembered even while a construction runs.
void TForm4::setLanguageGroupEnabled(bool enabled) {
    languageGroupWanted_ = enabled;
    GroupBox3->setEnabled(enabled && !main_.constructionGuard().running());
}

// Checks the wanted button instead of unchecking the other, which Qt's exclusive buttons would
// refuse. If the button is already checked no signal follows, so an echo between page and dialog
// ends here.
void TForm4::phasePortraitFatToggled(bool fat) {
    (fat ? RadioButton6 : RadioButton5)->setChecked(true);
}

void TForm4::pseudoPortraitFatToggled(bool fat) {
    (fat ? RadioButton8 : RadioButton7)->setChecked(true);
}

// ---- handlers --------------------------------------------------------------------------------

void TForm4::CheckBox1Click() {
    // No state is passed, so box and chart agree only while this runs once per change of the box;
    // an extra direct call would leave them opposite.
    main_.toggleScheduleView3D();
}

void TForm4::CheckBox2Click() {
    main_.toggleScheduleLegend();
}

void TForm4::CheckBox3Click() {
    // The tool bar changes first, so that the new layout is worked out with its new visibility.
    main_.toggleToolBar();
    main_.relayout();
}

void TForm4::CheckBox4Click() {
    main_.togglePhaseLegend();
}

void TForm4::CheckBox5Click() {
    main_.togglePseudoLegend();
}

void TForm4::CheckBox6Click() {
    // The charts start at 204 or 139, FiveChartsLeft with them.
    main_.setFivePropertiesShown(CheckBox6->isChecked());
    main_.relayout();
}

// toggled is emitted after the change, so isChecked already gives the new state.
void TForm4::CheckBox7Click() {
    main_.setFiveTimeShown(CheckBox7->isChecked());
}

void TForm4::CheckBox8Click() {
    main_.setPhaseSecondChartVisible(CheckBox8->isChecked());
    main_.relayout();
}

void TForm4::CheckBox9Click() {
    main_.setPseudoSecondChartVisible(CheckBox9->isChecked());
    main_.relayout();
}

void TForm4::RadioButton1Click() {
    main_.setScheduleLineWidth(1);
}

void TForm4::RadioButton2Click() {
    main_.setScheduleLineWidth(2);
}

void TForm4::RadioButton5Click() {
    main_.setPhasePortraitFat(false);
}

void TForm4::RadioButton6Click() {
    main_.setPhasePortraitFat(true);
}

void TForm4::RadioButton7Click() {
    main_.setPseudoPortraitFat(false);
}

void TForm4::RadioButton8Click() {
    main_.setPseudoPortraitFat(true);
}

void TForm4::RadioButton9Click() {
    main_.setFiveLineWidth(1);
}

void TForm4::RadioButton10Click() {
    main_.setFiveLineWidth(2);
}

void TForm4::TrailCheckBoxClick() {
    main_.setTrail(TrailCheckBox->isChecked());
}

// There is nothing to apply here, and closing the dialog with Esc keeps the choices just the same.
void TForm4::Button1Click() {
    accept();
}

} // namespace vortane::workstation

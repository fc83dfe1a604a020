// Every control of the workstation's windows carries its design name as its Qt object name, once
// in its window: the name is how the other windows' tests, the benchmarks and the screenshot tools
// find it (tests/support/window_access.h), and how the language switch finds the file dialogs.
#include "common/ui/fitted_label.h"
#include "common/ui/up_down.h"
#include "tests/support/series_access.h"
#include "tests/support/window_access.h"
#include "workstation/main_window/main_form.h"
#include "workstation/options/options_form.h"
#include "workstation/parts/about_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using vortane::testing::aboutBox;
using vortane::testing::control;
using vortane::testing::lineSeries;
using vortane::testing::optionsDialog;
using vortane::testing::schedulePage;

using vortane::workstation::TForm1;

namespace {

/// How many children of in (at any depth) of type T carry name.
template <class T> qsizetype countOf(const QObject* in, const char* name) {
    // The match is on the exact object name and on T or a class derived from it, so an object that
    // has the name but another type is not counted. A result of 0 therefore means a missing name
    // or a changed type, and 2 or more means the name is shared within the same type. The search
    // covers what lies below in, not in itself.
    return in->findChildren<T*>(QLatin1String(name)).size();
}

// One expected control of the main window. C++ cannot keep a type in a table, so each row carries
// the countOf instantiation for its control's type, and one loop can check buttons, charts, timers
// and menus alike.
struct MainWindowName {
    // The test reads the first character to tell whether a page is named, so this must point to a
    // string and never be nullptr.
    const char* page; ///< the page the control is on; empty: anywhere in the main window
    const char* name;
    // Takes countOf<T> as it stands, so a change to the parameters or return type of countOf has
    // to be made here and in DialogName as well.
    qsizetype (*count)(const QObject*, const char*);
};

// The widget members of the main window and its pages, under their design names.
const MainWindowName mainWindowNames[] = {
    // TabSheet1 (DataBasePage)
    {"TabSheet1", "StringGrid1", countOf<QTableView>},
    // TabSheet2 (SchedulePage)
    {"TabSheet2", "ComboBox1", countOf<QComboBox>},
    {"TabSheet2", "consGraph", countOf<QPushButton>},
    {"TabSheet2", "BClear", countOf<QPushButton>},
    {"TabSheet2", "GroupBox5", countOf<QGroupBox>},
    {"TabSheet2", "RadioButton1", countOf<QRadioButton>},
    {"TabSheet2", "RadioButton2", countOf<QRadioButton>},
    {"TabSheet2", "RadioButton3", countOf<QRadioButton>},
    {"TabSheet2", "UpDown2", countOf<vortane::UpDown>},
    {"TabSheet2", "Label11", countOf<QLabel>},
    {"TabSheet2", "CheckBox5", countOf<QCheckBox>},
    {"TabSheet2", "GroupBox2", countOf<QGroupBox>},
    {"TabSheet2", "CheckBox1", countOf<QCheckBox>},
    {"TabSheet2", "BStartStop", countOf<QPushButton>},
    {"TabSheet2", "Button1", countOf<QPushButton>},
    {"TabSheet2", "TrackBar1", countOf<QSlider>},
    {"TabSheet2", "Label12", countOf<QLabel>},
    {"TabSheet2", "ProgressBar1", countOf<QProgressBar>},
    {"TabSheet2", "GroupBox3", countOf<QGroupBox>},
    {"TabSheet2", "Label4", countOf<vortane::FittedLabel>},
    {"TabSheet2", "Label5", countOf<QLabel>},
    {"TabSheet2", "ColumnStopLabel", countOf<vortane::FittedLabel>},
    {"TabSheet2", "Chart1", countOf<vortane::Chart>},
    {"TabSheet2", "Timer1", countOf<QTimer>},
    // TabSheet3 (PhasePage)
    {"TabSheet3", "ComboBox2", countOf<QComboBox>},
    {"TabSheet3", "Button5", countOf<QPushButton>},
    {"TabSheet3", "GroupBox6", countOf<QGroupBox>},
    {"TabSheet3", "RadioButton4", countOf<QRadioButton>},
    {"TabSheet3", "RadioButton5", countOf<QRadioButton>},
    {"TabSheet3", "UpDown3", countOf<vortane::UpDown>},
    {"TabSheet3", "Label13", countOf<QLabel>},
    {"TabSheet3", "Label3", countOf<QLabel>},
    {"TabSheet3", "GroupBox1", countOf<QGroupBox>},
    {"TabSheet3", "CheckBox2", countOf<QCheckBox>},
    {"TabSheet3", "Button3", countOf<QPushButton>},
    {"TabSheet3", "Button4", countOf<QPushButton>},
    {"TabSheet3", "TrackBar2", countOf<QSlider>},
    {"TabSheet3", "Label14", countOf<QLabel>},
    {"TabSheet3", "ProgressBar2", countOf<QProgressBar>},
    {"TabSheet3", "Chart2", countOf<vortane::Chart>},
    {"TabSheet3", "Label1", countOf<vortane::FittedLabel>},
    {"TabSheet3", "Label2", countOf<vortane::FittedLabel>},
    {"TabSheet3", "Chart9", countOf<vortane::Chart>},
    {"TabSheet3", "Label32", countOf<vortane::FittedLabel>},
    {"TabSheet3", "Label33", countOf<vortane::FittedLabel>},
    {"TabSheet3", "GroupBox10", countOf<QGroupBox>},
    {"TabSheet3", "CheckBox4", countOf<QCheckBox>},
    {"TabSheet3", "CheckBox6", countOf<QCheckBox>},
    {"TabSheet3", "CheckBox7", countOf<QCheckBox>},
    {"TabSheet3", "ColumnStopLabel", countOf<vortane::FittedLabel>},
    {"TabSheet3", "Timer2", countOf<QTimer>},
    // TabSheet4 (PseudoPhasePage)
    {"TabSheet4", "Label9", countOf<QLabel>},
    {"TabSheet4", "ComboBox3", countOf<QComboBox>},
    {"TabSheet4", "Label10", countOf<QLabel>},
    {"TabSheet4", "ComboBox4", countOf<QComboBox>},
    {"TabSheet4", "GroupBox7", countOf<QGroupBox>},
    {"TabSheet4", "RadioButton6", countOf<QRadioButton>},
    {"TabSheet4", "RadioButton7", countOf<QRadioButton>},
    {"TabSheet4", "Label8", countOf<QLabel>},
    {"TabSheet4", "UpDown1", countOf<vortane::UpDown>},
    {"TabSheet4", "Label15", countOf<QLabel>},
    {"TabSheet4", "GroupBox4", countOf<QGroupBox>},
    {"TabSheet4", "Button6", countOf<QPushButton>},
    {"TabSheet4", "CheckBox3", countOf<QCheckBox>},
    {"TabSheet4", "Button8", countOf<QPushButton>},
    {"TabSheet4", "Button7", countOf<QPushButton>},
    {"TabSheet4", "TrackBar3", countOf<QSlider>},
    {"TabSheet4", "Label16", countOf<QLabel>},
    {"TabSheet4", "ProgressBar3", countOf<QProgressBar>},
    {"TabSheet4", "Chart3", countOf<vortane::Chart>},
    {"TabSheet4", "Label22", countOf<QLabel>},
    {"TabSheet4", "Label23", countOf<QLabel>},
    {"TabSheet4", "Label34", countOf<QLabel>},
    {"TabSheet4", "Label35", countOf<QLabel>},
    {"TabSheet4", "Chart10", countOf<vortane::Chart>},
    {"TabSheet4", "GroupBox11", countOf<QGroupBox>},
    {"TabSheet4", "CheckBox8", countOf<QCheckBox>},
    {"TabSheet4", "CheckBox9", countOf<QCheckBox>},
    {"TabSheet4", "CheckBox10", countOf<QCheckBox>},
    {"TabSheet4", "Timer3", countOf<QTimer>},
    // TabSheet5 (FiveSchedulesPage)
    {"TabSheet5", "ComboBox5", countOf<QComboBox>},
    {"TabSheet5", "ComboBox6", countOf<QComboBox>},
    {"TabSheet5", "ComboBox7", countOf<QComboBox>},
    {"TabSheet5", "ComboBox8", countOf<QComboBox>},
    {"TabSheet5", "ComboBox9", countOf<QComboBox>},
    {"TabSheet5", "GroupBox8", countOf<QGroupBox>},
    {"TabSheet5", "RadioButton8", countOf<QRadioButton>},
    {"TabSheet5", "RadioButton9", countOf<QRadioButton>},
    {"TabSheet5", "RadioButton10", countOf<QRadioButton>},
    {"TabSheet5", "GroupBox9", countOf<QGroupBox>},
    {"TabSheet5", "Label17", countOf<QLabel>},
    {"TabSheet5", "UpDown4", countOf<vortane::UpDown>},
    {"TabSheet5", "Label19", countOf<QLabel>},
    {"TabSheet5", "Button9", countOf<QPushButton>},
    {"TabSheet5", "Button10", countOf<QPushButton>},
    {"TabSheet5", "Button11", countOf<QPushButton>},
    {"TabSheet5", "Label18", countOf<QLabel>},
    {"TabSheet5", "TrackBar4", countOf<QSlider>},
    {"TabSheet5", "Label21", countOf<QLabel>},
    {"TabSheet5", "ProgressBar4", countOf<QProgressBar>},
    {"TabSheet5", "Label20", countOf<QLabel>},
    {"TabSheet5", "Label6", countOf<QLabel>},
    {"TabSheet5", "Label7", countOf<QLabel>},
    {"TabSheet5", "Label24", countOf<QLabel>},
    {"TabSheet5", "Label25", countOf<QLabel>},
    {"TabSheet5", "Label26", countOf<QLabel>},
    {"TabSheet5", "Label27", countOf<QLabel>},
    {"TabSheet5", "Label28", countOf<QLabel>},
    {"TabSheet5", "Label29", countOf<QLabel>},
    {"TabSheet5", "Label30", countOf<QLabel>},
    {"TabSheet5", "Label31", countOf<QLabel>},
    {"TabSheet5", "Chart4", countOf<vortane::Chart>},
    {"TabSheet5", "Chart5", countOf<vortane::Chart>},
    {"TabSheet5", "Chart6", countOf<vortane::Chart>},
    {"TabSheet5", "Chart7", countOf<vortane::Chart>},
    {"TabSheet5", "Chart8", countOf<vortane::Chart>},
    {"TabSheet5", "Timer4", countOf<QTimer>},
    {"TabSheet5", "Timer5", countOf<QTimer>},
    // the main window itself (OpenDialog1 is made when Open first runs)
    {"", "OpenDialog2", countOf<QFileDialog>},
    {"", "SaveDialog2", countOf<QFileDialog>},
    {"", "SaveDialog1", countOf<QFileDialog>},
    {"", "RecentFiles1", countOf<QMenu>},
    {"", "CopyChartAction", countOf<QAction>},
    {"", "File1", countOf<QMenu>},
    {"", "Edit7", countOf<QMenu>},
    {"", "ools1", countOf<QMenu>},
    {"", "Servise1", countOf<QMenu>},
    {"", "Help2", countOf<QMenu>},
    {"", "Converter1", countOf<QAction>},
    {"", "Curvemaker1", countOf<QAction>},
    {"", "ToolBar1", countOf<QToolBar>},
    {"", "PopupMenu1", countOf<QMenu>},
    {"", "PageControl1", countOf<QTabWidget>},
    {"", "TabSheet1", countOf<vortane::workstation::DataBasePage>},
    {"", "TabSheet2", countOf<vortane::workstation::SchedulePage>},
    {"", "TabSheet3", countOf<vortane::workstation::PhasePage>},
    {"", "TabSheet4", countOf<vortane::workstation::PseudoPhasePage>},
    {"", "TabSheet5", countOf<vortane::workstation::FiveSchedulesPage>},
};

// The same pairing of name and typed counter as MainWindowName, without a page: a dialog is
// searched as a whole, so a name may occur just once in it for its type.
struct DialogName {
    const char* name;
    qsizetype (*count)(const QObject*, const char*);
};

// Names need to be unique within the dialog, not across windows. GroupBox8, for one, is a
// QGroupBox here and on TabSheet5 of the main window. The order of the rows has no effect, but a
// control added to the dialog is covered by the test after it gets a row here.
const DialogName optionsNames[] = {
    {"GroupBox8", countOf<QGroupBox>},        {"GroupBox3", countOf<QGroupBox>},
    {"RadioButton3", countOf<QRadioButton>},  {"RadioButton4", countOf<QRadioButton>},
    {"GroupBox7", countOf<QGroupBox>},        {"CheckBox3", countOf<QCheckBox>},
    {"GroupBox4", countOf<QGroupBox>},        {"GroupBox1", countOf<QGroupBox>},
    {"CheckBox1", countOf<QCheckBox>},        {"CheckBox2", countOf<QCheckBox>},
    {"GroupBox2", countOf<QGroupBox>},        {"RadioButton1", countOf<QRadioButton>},
    {"RadioButton2", countOf<QRadioButton>},  {"GroupBox5", countOf<QGroupBox>},
    {"GroupBox9", countOf<QGroupBox>},        {"CheckBox4", countOf<QCheckBox>},
    {"GroupBox6", countOf<QGroupBox>},        {"RadioButton5", countOf<QRadioButton>},
    {"RadioButton6", countOf<QRadioButton>},  {"CheckBox8", countOf<QCheckBox>},
    {"GroupBox10", countOf<QGroupBox>},       {"GroupBox12", countOf<QGroupBox>},
    {"CheckBox5", countOf<QCheckBox>},        {"GroupBox11", countOf<QGroupBox>},
    {"RadioButton7", countOf<QRadioButton>},  {"RadioButton8", countOf<QRadioButton>},
    {"CheckBox9", countOf<QCheckBox>},        {"GroupBox13", countOf<QGroupBox>},
    {"GroupBox14", countOf<QGroupBox>},       {"RadioButton9", countOf<QRadioButton>},
    {"RadioButton10", countOf<QRadioButton>}, {"CheckBox6", countOf<QCheckBox>},
    {"CheckBox7", countOf<QCheckBox>},        {"TrailCheckBox", countOf<QCheckBox>},
    {"Button1", countOf<QPushButton>},
};

// Label5 is a QLabel both here and on TabSheet2. The whole-window count of the main window's test
// expects 1 for it, so that test can pass only while the about box is not among the main window's
// descendants; otherwise it would count 2. The same holds for the options dialog and the names it
// shares.
const DialogName aboutNames[] = {
    {"ProgramIcon", countOf<QLabel>},   {"ProductName", countOf<QLabel>},
    {"Label5", countOf<QLabel>},        {"Lab10", countOf<QLabel>},
    {"Label2", countOf<QLabel>},        {"Label1", countOf<QLabel>},
    {"Label3", countOf<QLabel>},        {"Label4", countOf<QLabel>},
    {"OKButton", countOf<QPushButton>},
};

// Walks the table and counts each name twice, first below its page and then below the whole
// window. The first count ties a control to the right page, the second keeps look-ups that start
// at the form unambiguous.
TEST(DesignNamesTest, EveryControlOfTheMainWindowAndItsPagesIsFoundOnceByItsName) {
    // The form is not shown: the counts go through the object tree, so the controls listed must
    // exist once the constructor has run. A dialog made later, on first use, cannot have a row in
    // the table.
    TForm1 form;
    for (const MainWindowName& n : mainWindowNames) {
        // Rows without a page keep this starting point, so for them the whole window is searched.
        const QObject* in = &form;
        if (*n.page) {
            in = form.findChild<QWidget*>(QLatin1String(n.page));
            // Fatal, unlike the checks below, because the count would go through a null pointer if
            // the page were not found. It ends the test at this row, leaving the later rows
            // unchecked.
            ASSERT_TRUE(in) << n.page;
        }
        // For the row TabSheet2, Label5 this counts the QLabel objects of that name below the
        // SchedulePage and expects 1. A failure does not end the loop, so one run reports all the
        // wrong names on the pages it reaches.
        EXPECT_EQ(n.count(in, n.name), 1) << n.page << " " << n.name;
        // Unique in the whole window too, so that a test may look it up there; the column stop
        // note is each portrait page's own, under the same name.
        if (std::string_view(n.name) != "ColumnStopLabel") {
            // Uniqueness is per type. RecentFiles1 gives 1 here because its row counts QMenu,
            // although a menu item has the same name; a look-up as QObject would meet both, as the
            // last test shows.
            EXPECT_EQ(n.count(&form, n.name), 1) << n.name;
        }
    }
}

// Each dialog is reached through its accessor from the form and counted by itself, so a name it
// shares with the main window or with the other dialog does not disturb the result.
TEST(DesignNamesTest, EveryControlOfTheOptionsDialogAndTheAboutBoxIsFoundOnceByItsName) {
    TForm1 form;
    for (const DialogName& n : optionsNames)
        EXPECT_EQ(n.count(optionsDialog(form), n.name), 1) << n.name;
    for (const DialogName& n : aboutNames)
        EXPECT_EQ(n.count(aboutBox(form), n.name), 1) << n.name;
}

// Compares pointers, not names: the series found by name must be the very object that the page
// hands out for the slot.
TEST(DesignNamesTest, TheScheduleSeriesOfTheAccessorAreTheSlotsInTheirOrder) {
    TForm1 form;
    // The position in this array is the slot number, and it does not follow the number in the
    // name: slot 1 is Series7, slot 2 is Series2 and slot 5 is Series5. The loop's bound of 6 has
    // to match the length of the array.
    const char* const slotNames[] = {"Series1", "Series7", "Series2",
                                     "Series3", "Series4", "Series5"};
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(lineSeries(form, slotNames[slot]), schedulePage(form)->scheduleSeries(slot))
            << slotNames[slot];
}

// Tests the look-up helpers themselves. They throw std::logic_error instead of returning null, so
// a misspelt name in a test ends with a message and not with a null pointer.
TEST(DesignNamesTest, AMissingOrAmbiguousNameStopsTheLookUpSayingWhich) {
    TForm1 form;
    // Written as try and catch because the text of the exception is checked too, which
    // EXPECT_THROW does not do.
    try {
        control<QPushButton>(form, "NoSuchButton");
        // Reached only if the look-up returns. Without it a helper that stopped throwing would let
        // this part pass unnoticed.
        ADD_FAILURE() << "a missing name was found";
    } catch (const std::logic_error& e) {
        // The message must contain the name asked for, since that is what tells the reader of a
        // failed test which look-up went wrong.
        EXPECT_NE(std::string(e.what()).find("NoSuchButton"), std::string::npos) << e.what();
    }
    // The menu of Recent files and its menu item share the name: as a QObject it is ambiguous.
    EXPECT_THROW(control<QObject>(form, "RecentFiles1"), std::logic_error);
    // The look-up of a series keeps the same contract as control: an unknown name throws, so the
    // slot test above cannot pass by comparing two null pointers.
    EXPECT_THROW(lineSeries(form, "Series99"), std::logic_error);
}

} // namespace

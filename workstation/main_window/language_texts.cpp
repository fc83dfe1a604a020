// The language switch's part in the main window: the lines of a language file for the window's
// menus, actions, tab captions, file dialogs and pages, in the order the Options dialog's switch
// gives them (what a short file leaves done depends on it).
#include "common/ui/action_binding.h"
#include "workstation/main_window/main_form.h"
#include "workstation/options/options_form.h"
#include "workstation/pages/data_base_page.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/parts/language_text.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace vortane::workstation {

namespace {

/// An action's hint: the tool tip the tool bar shows and the status tip of its menu items. A
/// caption's mnemonic marker is no part of a hint ("&Open data base" hints "Open data base").
void setHint(QAction* action, const QString& caption) {
    QString hint;
    hint.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i; // "&&" stands for one ampersand
        hint += caption.at(i);
    }
    action->setToolTip(hint);
    action->setStatusTip(hint);
}

/// A menu item bound to an action takes the text as a caption of its own.
void setItemCaption(const TForm1& form, const char* name, const QString& caption) {
    if (auto* item = form.findChild<QAction*>(QLatin1String(name)))
        setMenuItemCaption(item, caption);
}

void setTabCaption(QTabWidget* tabs, QWidget* page, const QString& caption) {
    tabs->setTabText(tabs->indexOf(page), caption);
}

} // namespace

// Lines 1 to 34, then 52, then 56 to 59, each to the control that receives it.
void TForm1::relabelReceivers(const LanguageText& t) {
    TForm1& f = *this;
    const ActionList& a = f.ActionList1;
    SchedulePage& schedule = *f.TabSheet2;
    PhasePage& phase = *f.TabSheet3;
    schedule.GroupBox3->setTitle(t.line(1));
    setHint(a.SaveProjectasAction, t.line(2));
    setHint(a.SaveProjectAction, t.line(3));
    phase.CheckBox2->setText(t.line(4));
    schedule.consGraph->setText(t.line(5));
    schedule.GroupBox5->setTitle(t.line(6));
    phase.Button4->setText(t.line(7));
    phase.Button3->setText(t.line(8));
    f.File1->setTitle(t.line(9));
    f.Servise1->setTitle(t.line(10));
    f.Help2->setTitle(t.line(11));
    setItemCaption(f, "Open1", t.line(12));
    setItemCaption(f, "Save1", t.line(13));
    schedule.RadioButton1->setText(t.line(14));
    setTabCaption(f.PageControl1, f.TabSheet5, t.line(15));
    schedule.RadioButton2->setText(t.line(16));
    schedule.RadioButton3->setText(t.line(17));
    phase.Label3->setText(t.line(18));
    setItemCaption(f, "Print1", t.line(19));
    setItemCaption(f, "Exit1", t.line(20));
    setItemCaption(f, "Options1", t.line(21));
    setItemCaption(f, "Help1", t.line(22));
    setTabCaption(f.PageControl1, f.TabSheet1, t.line(23));
    setTabCaption(f.PageControl1, f.TabSheet2, t.line(24));
    setTabCaption(f.PageControl1, f.TabSheet3, t.line(25));
    a.ClearAction->setText(t.line(26));
    schedule.CheckBox5->setText(t.line(27));
    Form4->setDialogTitle("OpenDialog1", t.line(28));
    Form4->setDialogTitle("SaveDialog1", t.line(29));
    Form4->setDialogTitle("OpenDialog2", t.line(30));
    setTabCaption(f.PageControl1, f.TabSheet4, t.line(31));
    f.Edit7->setTitle(t.line(32));
    a.UndoAction->setText(t.line(33));
    a.RedoAction->setText(t.line(34));
    f.ools1->setTitle(t.line(52));
    phase.GroupBox10->setTitle(t.line(56));
    phase.CheckBox4->setText(t.line(57));
    phase.CheckBox6->setText(t.line(58));
    phase.CheckBox7->setText(t.line(59));
}

// The main window's copies: the actions' captions and hints that repeat a receiver's line, and
// every page's texts through its language hook (the Options dialog gives itself its caption). Only a file that
// holds every line gets here.
void TForm1::relabelCopies(const LanguageText& t) {
    TForm1& f = *this;
    const ActionList& a = f.ActionList1;
    a.SaveProjectasAction->setText(t.line(2));
    Form4->setDialogTitle("SaveDialog2", t.line(2));
    a.SaveProjectAction->setText(t.line(3));
    a.AbortAction->setText(t.line(7));
    a.SSAction->setText(t.line(8));
    setHint(a.HelpAction, t.line(11));
    setHint(a.OpenAction, t.line(12));
    setHint(a.SaveToBitmapAction, t.line(13));
    setHint(a.PrintAction, t.line(19));
    setHint(a.ExitAction, t.line(20));
    setHint(a.OptionsAction, t.line(21));
    setHint(a.AboutAction, t.line(22));
    a.OpenProjectAction->setText(t.line(30));
    setHint(a.OpenProjectAction, t.line(30));
    for (PlotPage* page :
         std::initializer_list<PlotPage*>{f.TabSheet2, f.TabSheet3, f.TabSheet4, f.TabSheet5})
        page->setLanguageTexts(t.lines());
}

} // namespace vortane::workstation

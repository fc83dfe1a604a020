// The language switch: a language file of 59 lines relabels the main window, the About box and
// the Options dialog, in four phases whose order decides what a short file leaves done.
#include "common/text_file.h"
#include "common/ui/action_binding.h"
#include "common/ui/message_box.h"
#include "common/vortane_error.h"
#include "workstation/main_window/main_form.h"
#include "workstation/parts/language_text.h"
#include "workstation/options/options_form.h"
#include "workstation/pages/data_base_page.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTranslator>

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

void setTabCaption(const TForm1& form, QWidget* page, const QString& caption) {
    form.PageControl1->setTabText(form.PageControl1->indexOf(page), caption);
}

/// An About box credit line, under its design name.
void setCredit(QWidget* about, const char* name, const QString& text) {
    if (auto* label = about->findChild<QLabel*>(QLatin1String(name)))
        label->setText(text);
}

} // namespace

void TForm4::landvibor(const QString& code) {
    if (code.isEmpty())
        return;
    try {
        relabel(code);
    } catch (const Error& e) {
        // What was relabelled before the failure keeps its new text; the program goes on. The
        // box belongs to the dialog while it is open: it is no window of the main window's.
        showError(isVisible() ? static_cast<QWidget*>(this) : &main_, e.message());
    }
}

void TForm4::relabel(const QString& code) {
    // Any other code reads no file, and the first line it needs is missing.
    QStringList lines;
    if (code == QLatin1String("Rus")) {
        lines = readTextLines(languageFolder_ + QStringLiteral("/Rus.ln"));
        RadioButton4->setChecked(true);
        followQtTexts(code);
    } else if (code == QLatin1String("Eng")) {
        lines = readTextLines(languageFolder_ + QStringLiteral("/Eng.ln"));
        RadioButton3->setChecked(true);
        followQtTexts(code);
    }
    const LanguageText text(std::move(lines));
    mainWindowReceivers(text);
    mainWindowCopies(text);
    aboutBoxTexts(text);
    optionsTexts(text);
    // Lines 60 on: a file written before them leaves the added commands in English.
    const AddedTexts added = AddedTexts::fromLines(text.lines());
    main_.setAddedTexts(added);
    TrailCheckBox->setText(added.trail);
}

// Lines 1 to 34, then 52, then 56 to 59, each to the control that receives it.
void TForm4::mainWindowReceivers(const LanguageText& t) {
    TForm1& f = main_;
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
    setTabCaption(f, f.TabSheet5, t.line(15));
    schedule.RadioButton2->setText(t.line(16));
    schedule.RadioButton3->setText(t.line(17));
    phase.Label3->setText(t.line(18));
    setItemCaption(f, "Print1", t.line(19));
    setItemCaption(f, "Exit1", t.line(20));
    setItemCaption(f, "Options1", t.line(21));
    setItemCaption(f, "Help1", t.line(22));
    setTabCaption(f, f.TabSheet1, t.line(23));
    setTabCaption(f, f.TabSheet2, t.line(24));
    setTabCaption(f, f.TabSheet3, t.line(25));
    a.ClearAction->setText(t.line(26));
    schedule.CheckBox5->setText(t.line(27));
    setDialogTitle("OpenDialog1", t.line(28));
    setDialogTitle("SaveDialog1", t.line(29));
    setDialogTitle("OpenDialog2", t.line(30));
    setTabCaption(f, f.TabSheet4, t.line(31));
    f.Edit7->setTitle(t.line(32));
    a.UndoAction->setText(t.line(33));
    a.RedoAction->setText(t.line(34));
    f.ools1->setTitle(t.line(52));
    phase.GroupBox10->setTitle(t.line(56));
    phase.CheckBox4->setText(t.line(57));
    phase.CheckBox6->setText(t.line(58));
    phase.CheckBox7->setText(t.line(59));
}

// The main window's copies: the actions' captions and hints that repeat a receiver's line, the
// Options dialog's caption, and every page's texts through its language hook. Only a file that
// holds every line gets here.
void TForm4::mainWindowCopies(const LanguageText& t) {
    TForm1& f = main_;
    const ActionList& a = f.ActionList1;
    a.SaveProjectasAction->setText(t.line(2));
    setDialogTitle("SaveDialog2", t.line(2));
    a.SaveProjectAction->setText(t.line(3));
    a.AbortAction->setText(t.line(7));
    a.SSAction->setText(t.line(8));
    setHint(a.HelpAction, t.line(11));
    setHint(a.OpenAction, t.line(12));
    setHint(a.SaveToBitmapAction, t.line(13));
    setHint(a.PrintAction, t.line(19));
    setHint(a.ExitAction, t.line(20));
    setHint(a.OptionsAction, t.line(21));
    setWindowTitle(t.line(21));
    setHint(a.AboutAction, t.line(22));
    a.OpenProjectAction->setText(t.line(30));
    setHint(a.OpenProjectAction, t.line(30));
    for (PlotPage* page :
         std::initializer_list<PlotPage*>{f.TabSheet2, f.TabSheet3, f.TabSheet4, f.TabSheet5})
        page->setLanguageTexts(t.lines());
}

void TForm4::aboutBoxTexts(const LanguageText& t) {
    const char* const credits[] = {"Label5", "Lab10", "Label2", "Label1", "Label3", "Label4"};
    for (int k = 0; k < 6; ++k) {
        const QString& line = t.line(35 + k);
        if (AboutBox)
            setCredit(AboutBox, credits[k], line);
    }
    // Line 22 is the menu item's caption: a window title shows no mnemonic marker.
    const QString caption = QString(t.line(22)).remove(QLatin1Char('&'));
    if (AboutBox)
        AboutBox->setWindowTitle(caption);
}

// Lines 41 to 51 and 53 to 55, the page names of lines 15, 24 and 25, then the copies here.
void TForm4::optionsTexts(const LanguageText& t) {
    GroupBox8->setTitle(t.line(41));
    GroupBox7->setTitle(t.line(42));
    CheckBox3->setText(t.line(43));
    GroupBox6->setTitle(t.line(44));
    RadioButton5->setText(t.line(45));
    RadioButton6->setText(t.line(46));
    GroupBox1->setTitle(t.line(47));
    CheckBox2->setText(t.line(48));
    GroupBox3->setTitle(t.line(49));
    RadioButton3->setText(t.line(50));
    RadioButton4->setText(t.line(51));
    CheckBox6->setText(t.line(53));
    CheckBox7->setText(t.line(54));
    CheckBox8->setText(t.line(55));
    GroupBox13->setTitle(t.line(15));
    GroupBox4->setTitle(t.line(24));
    GroupBox5->setTitle(t.line(25));
    for (QGroupBox* g : {GroupBox14, GroupBox2, GroupBox11})
        g->setTitle(t.line(44));
    for (QRadioButton* r : {RadioButton9, RadioButton1, RadioButton7})
        r->setText(t.line(45));
    for (QRadioButton* r : {RadioButton10, RadioButton2, RadioButton8})
        r->setText(t.line(46));
    for (QGroupBox* g : {GroupBox9, GroupBox12})
        g->setTitle(t.line(47));
    for (QCheckBox* c : {CheckBox4, CheckBox5})
        c->setText(t.line(48));
    CheckBox9->setText(t.line(55));
    GroupBox10->setTitle(t.line(31));
}

void TForm4::followQtTexts(const QString& code) {
    if (code != QLatin1String("Rus")) {
        qtTexts_.reset(); // a translator leaves the application when it goes
        return;
    }
    if (qtTexts_)
        return;
    // Qt's own texts (standard buttons, file dialogs) from Qt's translations, or from a
    // "translations" folder beside the program where it was installed without them.
    auto translator = std::make_unique<QTranslator>();
    const QLocale russianLocale(QLocale::Russian, QLocale::Russia);
    if (translator->load(russianLocale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator->load(russianLocale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QCoreApplication::applicationDirPath() +
                             QStringLiteral("/translations"))) {
        QCoreApplication::installTranslator(translator.get());
        qtTexts_ = std::move(translator);
    }
}

} // namespace vortane::workstation

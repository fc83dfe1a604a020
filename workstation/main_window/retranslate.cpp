// The main window in another language: its receivers of the language file's lines, then its
// pages, then its copies and the added commands.
#include "workstation/main_window/main_form.h"

#include "common/ui/action_binding.h"
#include "workstation/pages/data_base_page.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/parts/language_text.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QTabWidget>

#include <initializer_list>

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

} // namespace

void TForm1::retranslate(const LanguageText& t) {
    const ActionList& a = ActionList1;
    // A menu item bound to an action takes the text as a caption of its own.
    auto itemCaption = [this](const char* name, const QString& caption) {
        if (auto* item = findChild<QAction*>(QLatin1String(name)))
            setMenuItemCaption(item, caption);
    };
    auto tabCaption = [this](QWidget* page, const QString& caption) {
        PageControl1->setTabText(PageControl1->indexOf(page), caption);
    };
    auto receiver = [&t](Line line, const auto& give) {
        if (const QString* text = t.forReceiver(line))
            give(*text);
    };
    auto copy = [&t](Line line, const auto& give) {
        if (const QString* text = t.forCopy(line))
            give(*text);
    };

    receiver(Line::SaveProjectAs, [&](const QString& s) { setHint(a.SaveProjectasAction, s); });
    receiver(Line::SaveProject, [&](const QString& s) { setHint(a.SaveProjectAction, s); });
    t.toReceiver(File1, Line::FileMenu);
    t.toReceiver(Servise1, Line::ServiceMenu);
    t.toReceiver(Help2, Line::HelpMenu);
    receiver(Line::OpenDataBase, [&](const QString& s) { itemCaption("Open1", s); });
    receiver(Line::SaveAsPicture, [&](const QString& s) { itemCaption("Save1", s); });
    receiver(Line::FiveSchedules, [&](const QString& s) { tabCaption(TabSheet5, s); });
    receiver(Line::Print, [&](const QString& s) { itemCaption("Print1", s); });
    receiver(Line::Exit, [&](const QString& s) { itemCaption("Exit1", s); });
    receiver(Line::Options, [&](const QString& s) { itemCaption("Options1", s); });
    receiver(Line::About, [&](const QString& s) { itemCaption("Help1", s); });
    receiver(Line::DataBase, [&](const QString& s) { tabCaption(TabSheet1, s); });
    receiver(Line::Schedule, [&](const QString& s) { tabCaption(TabSheet2, s); });
    receiver(Line::PhasePortrait, [&](const QString& s) { tabCaption(TabSheet3, s); });
    t.toReceiver(a.ClearAction, Line::Clear);
    receiver(Line::OpenTitle, [&](const QString& s) { setDialogTitle("OpenDialog1", s); });
    receiver(Line::SaveTitle, [&](const QString& s) { setDialogTitle("SaveDialog1", s); });
    receiver(Line::OpenProject, [&](const QString& s) { setDialogTitle("OpenDialog2", s); });
    receiver(Line::PseudoPhasePortrait, [&](const QString& s) { tabCaption(TabSheet4, s); });
    t.toReceiver(Edit7, Line::EditMenu);
    t.toReceiver(a.UndoAction, Line::Undo);
    t.toReceiver(a.RedoAction, Line::Redo);
    t.toReceiver(ools1, Line::ToolsMenu);

    for (PlotPage* page :
         std::initializer_list<PlotPage*>{TabSheet2, TabSheet3, TabSheet4, TabSheet5})
        page->retranslate(t);

    // The live commands' texts come from the translations, which follow the same language.
    retranslateLive();

    t.toCopy(a.SaveProjectasAction, Line::SaveProjectAs);
    copy(Line::SaveProjectAs, [&](const QString& s) { setDialogTitle("SaveDialog2", s); });
    t.toCopy(a.SaveProjectAction, Line::SaveProject);
    t.toCopy(a.AbortAction, Line::Abort);
    t.toCopy(a.SSAction, Line::Stop);
    copy(Line::HelpMenu, [&](const QString& s) { setHint(a.HelpAction, s); });
    copy(Line::OpenDataBase, [&](const QString& s) { setHint(a.OpenAction, s); });
    copy(Line::SaveAsPicture, [&](const QString& s) { setHint(a.SaveToBitmapAction, s); });
    copy(Line::Print, [&](const QString& s) { setHint(a.PrintAction, s); });
    copy(Line::Exit, [&](const QString& s) { setHint(a.ExitAction, s); });
    copy(Line::Options, [&](const QString& s) { setHint(a.OptionsAction, s); });
    copy(Line::About, [&](const QString& s) { setHint(a.AboutAction, s); });
    t.toCopy(a.OpenProjectAction, Line::OpenProject);
    copy(Line::OpenProject, [&](const QString& s) { setHint(a.OpenProjectAction, s); });

    // The language's menu titles get their mnemonics as the design's do.
    giveMenusMnemonics();

    // The added lines go with the copies: a short file leaves the added commands as they were.
    if (t.reachesCopies())
        setAddedTexts(AddedTexts::from(t));
    // No file holds the window's own texts: they follow the translations the language installed.
    windowTexts_ = WindowTexts::from(t);
}

void TForm1::setDialogTitle(const char* name, const QString& title) {
    const QString key = QLatin1String(name);
    dialogTitles_.insert(key, title);
    if (auto* dialog = findChild<QFileDialog*>(key))
        dialog->setWindowTitle(title);
}

} // namespace vortane::workstation

/*
 * Creates the main window's commands from one table and hands them back as a struct of pointers. A
 * row holds the address of the struct field to fill together with the action's texts, shortcut,
 * initial state and icon, and a single loop turns rows into QAction objects. The window owns the
 * actions, so the returned pointers are valid while it keeps them.
 */
#include "workstation/parts/action_list.h"

#include "workstation/parts/icons.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace vortane::workstation {

ActionList createActionList(QWidget* window) {
    ActionList list;
    struct Spec {
        // Points into the local list, so the table is usable only inside this function.
        QAction** member;
        const char* name;
        const char* caption;
        const char* hint;
        const char* shortcut;
        bool enabled;
        DrawnIcon icon;
    };
    // A new command needs both a field in ActionList and a row here; a field without a row stays
    // null. Rows with false start disabled, and their shortcuts do nothing until other code
    // enables the action.
    const Spec specs[] = {
        {&list.OpenAction, "OpenAction", "&Open data base", "Open data base", "Ctrl+O", true,
         DrawnIcon::OpenDataBase},
        {&list.OpenProjectAction, "OpenProjectAction", "Open project", "Open project", "Ctrl+F11",
         true, DrawnIcon::OpenProject},
        {&list.SaveProjectAction, "SaveProjectAction", "Save project", "Save project", "Ctrl+S",
         false, DrawnIcon::SaveProject},
        {&list.SaveProjectasAction, "SaveProjectasAction", "Save project as", "Save project as",
         "Ctrl+Alt+S", false, DrawnIcon::SaveProjectAs},
        {&list.SaveToBitmapAction, "SaveToBitmapAction", "&Save to file", "Save as a picture",
         "Ctrl+Shift+S", true, DrawnIcon::SavePicture},
        {&list.PrintAction, "PrintAction", "&Print", "Print", "Ctrl+P", true, DrawnIcon::Print},
        {&list.ExitAction, "ExitAction", "E&xit", "Exit", "Alt+F4", true, DrawnIcon::Exit},
        {&list.UndoAction, "UndoAction", "Undo", "", "Ctrl+Z", false, DrawnIcon::Undo},
        {&list.RedoAction, "RedoAction", "Redo", "", "Ctrl+Shift+Z", false, DrawnIcon::Redo},
        {&list.OptionsAction, "OptionsAction", "Options", "Options", "Shift+F1", true,
         DrawnIcon::Options},
        {&list.HelpAction, "HelpAction", "VORTANE system help", "Help", "F1", true,
         DrawnIcon::Help},
        {&list.AboutAction, "AboutAction", "&About", "About", "Ctrl+A", true, DrawnIcon::About},
        {&list.ClearAction, "ClearAction", "Clear", "", "", false, DrawnIcon::Clear},
        {&list.AbortAction, "AbortAction", "Abort", "", "", false, DrawnIcon::Abort},
        {&list.SSAction, "SSAction", "Stop", "", "", false, DrawnIcon::Pause},
    };
    for (const Spec& s : specs) {
        auto* a = new QAction(QString::fromUtf8(s.caption), window);
        a->setObjectName(QLatin1String(s.name));
        const QString hint = QString::fromUtf8(s.hint);
        // An action without a hint shows no tool tip (QAction would fall back to its caption).
        a->setToolTip(hint.isEmpty() ? QStringLiteral(" ") : hint);
        a->setStatusTip(hint);
        a->setShortcut(QKeySequence(QLatin1String(s.shortcut)));
        // The shortcut works while the window is active, whichever of its child widgets has the
        // focus; this relies on the addAction call below.
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(s.enabled);
        a->setIcon(drawnIcon(s.icon));
        window->addAction(a);
        *s.member = a;
    }
    // Copying the struct copies pointers; the actions themselves live on the heap under window.
    return list;
}

} // namespace vortane::workstation

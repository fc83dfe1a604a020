// The workstation's commands (ActionList1): every command is an action with caption, hint and
// shortcut, which menu items, tool bar buttons and page buttons mirror.
#pragma once

class QAction;
class QWidget;

namespace vortane::workstation {

/// The actions of the main window, under their design names.
struct ActionList {
    QAction* OpenAction = nullptr;
    QAction* OpenProjectAction = nullptr;
    QAction* SaveProjectAction = nullptr;
    QAction* SaveProjectasAction = nullptr;
    QAction* SaveToBitmapAction = nullptr;
    QAction* PrintAction = nullptr;
    QAction* ExitAction = nullptr;
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;
    QAction* OptionsAction = nullptr;
    QAction* HelpAction = nullptr;
    QAction* AboutAction = nullptr;
    QAction* ClearAction = nullptr;
    QAction* AbortAction = nullptr;
    QAction* SSAction = nullptr;
};

/// Creates the actions in their design state, owned by window and added to it (so that their
/// shortcuts work window-wide also where no menu or button shows them).
ActionList createActionList(QWidget* window);

} // namespace vortane::workstation

// Menu items and buttons that stand for an action: they show what the action shows and run it.
// Every command of a window is one action; its menu items and buttons only mirror it.
#pragma once

#include <QString>
#include <Qt>

class QAbstractButton;
class QAction;

namespace vortane {

/// Makes item mirror action: caption (ownCaption when given), icon, shortcut, enabled and visible
/// state and status tip, now and on every change; triggering item triggers action. The item's
/// shortcut gets shortcutContext: Qt::WidgetShortcut shows the keys in the menu without competing
/// with an action that holds them window-wide.
void bindMenuItem(QAction* item, QAction* action, const QString& ownCaption = {},
                  Qt::ShortcutContext shortcutContext = Qt::WindowShortcut);

/// Gives a menu item bound with bindMenuItem a caption of its own, which it keeps through later
/// changes of its action (as an own caption given at binding).
void setMenuItemCaption(QAction* item, const QString& caption);

/// What a button takes over from its action besides the enabled state.
enum class ButtonMirror { EnabledOnly, CaptionAndEnabled };

/// Makes button mirror action's enabled state (and caption) now and on every change; clicking
/// it triggers action.
void bindButton(QAbstractButton* button, QAction* action,
                ButtonMirror mirror = ButtonMirror::CaptionAndEnabled);

} // namespace vortane

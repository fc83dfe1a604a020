#include "common/ui/action_binding.h"

#include <QAbstractButton>
#include <QAction>

namespace vortane {

void bindMenuItem(QAction* item, QAction* action, const QString& ownCaption,
                  Qt::ShortcutContext shortcutContext) {
    auto follow = [item, action, ownCaption, shortcutContext] {
        item->setText(ownCaption.isEmpty() ? action->text() : ownCaption);
        item->setIcon(action->icon());
        item->setEnabled(action->isEnabled());
        item->setVisible(action->isVisible());
        item->setStatusTip(action->statusTip());
        item->setShortcut(action->shortcut());
        item->setShortcutContext(shortcutContext);
    };
    follow();
    QObject::connect(action, &QAction::changed, item, follow);
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
}

void bindButton(QAbstractButton* button, QAction* action, ButtonMirror mirror) {
    auto follow = [button, action, mirror] {
        if (mirror == ButtonMirror::CaptionAndEnabled)
            button->setText(action->text());
        button->setEnabled(action->isEnabled());
    };
    follow();
    QObject::connect(action, &QAction::changed, button, follow);
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}

} // namespace vortane

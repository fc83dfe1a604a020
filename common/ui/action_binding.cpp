/*
 * Keeps menu items and buttons in step with an action. Each bind function runs its follow lambda
 * once for the present state and again on every QAction::changed, while clicks go the other way
 * and trigger the action. An own caption is a dynamic property on the item, written by
 * bindMenuItem and setMenuItemCaption and read by follow.
 */
#include "common/ui/action_binding.h"

#include <QAbstractButton>
#include <QAction>
#include <QVariant>

namespace vortane {

namespace {
// Kept on the item, so that a caption given after binding survives the action's next change.
constexpr char ownCaptionProperty[] = "vortaneOwnCaption";
} // namespace

void bindMenuItem(QAction* item, QAction* action, const QString& ownCaption,
                  Qt::ShortcutContext shortcutContext) {
    // An invalid QVariant removes the property, so follow falls back to the action's text.
    item->setProperty(ownCaptionProperty, ownCaption.isEmpty() ? QVariant() : QVariant(ownCaption));
    auto follow = [item, action, shortcutContext] {
        // An own caption given later may be empty, and is then shown empty.
        const QVariant own = item->property(ownCaptionProperty);
        item->setText(own.isValid() ? own.toString() : action->text());
        item->setIcon(action->icon());
        item->setEnabled(action->isEnabled());
        item->setVisible(action->isVisible());
        item->setStatusTip(action->statusTip());
        item->setShortcut(action->shortcut());
        item->setShortcutContext(shortcutContext);
    };
    follow();
    // With item as the context object the connection ends when item is destroyed, so follow never
    // runs on a dangling pointer.
    QObject::connect(action, &QAction::changed, item, follow);
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
}

void setMenuItemCaption(QAction* item, const QString& caption) {
    item->setProperty(ownCaptionProperty, QVariant(caption));
    item->setText(caption);
}

void bindButton(QAbstractButton* button, QAction* action, ButtonMirror mirror) {
    auto follow = [button, action, mirror] {
        // With EnabledOnly the button keeps the text it already has.
        if (mirror == ButtonMirror::CaptionAndEnabled)
            button->setText(action->text());
        button->setEnabled(action->isEnabled());
    };
    follow();
    QObject::connect(action, &QAction::changed, button, follow);
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}

} // namespace vortane

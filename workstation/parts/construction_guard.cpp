/*
 * Disables the registered controls while one construction runs and restores them afterwards. begin
 * stores each control's state in kept_, setEnabled edits that record during the run, and end
 * applies it.
 */
#include "workstation/parts/construction_guard.h"

#include <QAction>
#include <QWidget>
#include <algorithm>

namespace vortane::workstation {

// Duplicates must stay out: begin would record the second entry as already disabled, and end would
// then leave the control disabled.
void ConstructionGuard::add(QObject* control) {
    if (control && std::find(controls_.begin(), controls_.end(), control) == controls_.end())
        controls_.push_back(control);
}

bool ConstructionGuard::isEnabled(const QObject* control) {
    if (const auto* a = qobject_cast<const QAction*>(control))
        return a->isEnabled();
    if (const auto* w = qobject_cast<const QWidget*>(control))
        return w->isEnabled();
    return false;
}

void ConstructionGuard::apply(QObject* control, bool enabled) {
    if (auto* a = qobject_cast<QAction*>(control))
        a->setEnabled(enabled);
    else if (auto* w = qobject_cast<QWidget*>(control))
        w->setEnabled(enabled);
}

void ConstructionGuard::begin(QObject* owner) {
    const bool was = running();
    owner_ = owner;
    kept_.clear();
    for (QObject* c : controls_) {
        kept_.emplace_back(c, isEnabled(c));
        apply(c, false);
    }
    if (!was)
        emit runningChanged(true);
}

void ConstructionGuard::end() {
    const bool was = running();
    owner_ = nullptr;
    // The record is moved out and owner_ cleared first, so a setEnabled call triggered while
    // restoring acts directly and leaves this loop's list alone.
    const auto restore = std::move(kept_);
    kept_.clear();
    for (const auto& [c, enabled] : restore)
        apply(c, enabled);
    if (was)
        emit runningChanged(false);
}

// Controls that are not registered change at once, even during a run.
void ConstructionGuard::setEnabled(QObject* control, bool enabled) {
    if (running()) {
        for (auto& entry : kept_)
            if (entry.first == control) {
                entry.second = enabled;
                return;
            }
    }
    apply(control, enabled);
}

} // namespace vortane::workstation

// One construction at a time: the plot pages share the column arrays and the point counter, so
// while one page animates, no Construct button (nor Redo, which clicks one) may rebuild them.
#pragma once

#include <QObject>
#include <vector>

namespace vortane::workstation {

/// The guard the plot pages register their Construct buttons (and the Redo action) with. While a
/// construction runs every registered control is disabled; what the program asks of them
/// meanwhile is kept and applied when it ends.
class ConstructionGuard : public QObject {
    Q_OBJECT

public:
    explicit ConstructionGuard(QObject* parent = nullptr) : QObject(parent) {}

    /// Registers a Construct button or an action (registering twice does nothing).
    void add(QObject* control);
    /// Whether a construction holds the shared state.
    bool running() const { return owner_ != nullptr; }
    /// The control whose construction runs; null when none.
    QObject* owner() const { return owner_; }
    /// Starts the construction of owner: every registered control is disabled, its state kept.
    void begin(QObject* owner);
    /// Ends it: every registered control gets back the state it would have had.
    void end();
    /// Enables or disables a control, respecting a running construction (the wish is kept and
    /// applied at end()).
    void setEnabled(QObject* control, bool enabled);
    /// Enables or disables the Options dialog's Language group (through the signal).
    void setLanguageGroupEnabled(bool enabled) { emit languageGroupEnabledChanged(enabled); }

signals:
    /// A construction started (true) or ended (false).
    void runningChanged(bool running);
    /// The Language group of the Options dialog is to be enabled or disabled.
    void languageGroupEnabledChanged(bool enabled);

private:
    static bool isEnabled(const QObject* control);
    static void apply(QObject* control, bool enabled);

    std::vector<QObject*> controls_;
    QObject* owner_ = nullptr;
    /// What begin() disabled, with the state each is to get back.
    std::vector<std::pair<QObject*, bool>> kept_;
};

} // namespace vortane::workstation

// Catches the message boxes a test's windows show, instead of blocking on a modal box.
#pragma once

#include "common/ui/message_box.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vortane::testing {

/// One message box as the window would have shown it.
struct ShownMessage {
    MessageKind kind;
    QString caption;
    QString text;
};

/// Every message box shown while an instance lives lands in shown; the presenter found at
/// construction is put back at destruction.
class MessageCapture {
public:
    MessageCapture() {
        previous_ = setMessagePresenter(
            [this](MessageKind kind, const QString& caption, const QString& text) {
                shown.push_back({kind, caption, text});
            });
    }
    ~MessageCapture() { setMessagePresenter(std::move(previous_)); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    /// The texts in the order shown.
    QStringList texts() const {
        QStringList t;
        for (const ShownMessage& m : shown)
            t << m.text;
        return t;
    }
    /// The text of the last box, empty when none was shown.
    QString lastText() const { return shown.empty() ? QString() : shown.back().text; }
    /// Whether the last box was an error box.
    bool lastIsError() const { return !shown.empty() && shown.back().kind == MessageKind::Error; }
    /// Forgets the boxes shown so far.
    void clear() { shown.clear(); }

    std::vector<ShownMessage> shown;

private:
    MessagePresenter previous_;
};

} // namespace vortane::testing

// The lines of a language file as the language switch takes them.
#pragma once

#include "common/vortane_error.h"

#include <QString>
#include <QStringList>
#include <utility>

namespace vortane::workstation {

/// The lines of a language file, line 1 first. Asking for a line the file lacks is the
/// list-index error, which ends the relabelling there.
class LanguageText {
public:
    explicit LanguageText(QStringList lines) : lines_(std::move(lines)) {}

    /// Line k (from 1). Throws vortane::Error "List index out of bounds (k - 1)" when the file
    /// has no such line.
    const QString& line(int k) const {
        if (k < 1 || k > lines_.size())
            throw Error(QStringLiteral("List index out of bounds (%1)").arg(k - 1));
        return lines_.at(k - 1);
    }
    /// Every line, line k at index k - 1, as the pages' language hooks take them.
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
};

} // namespace vortane::workstation

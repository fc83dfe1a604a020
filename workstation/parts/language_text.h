// The lines of a language file as the windows take them when the language changes.
#pragma once

#include "common/vortane_error.h"
#include "workstation/parts/language_lines.h"

#include <QGroupBox>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <type_traits>
#include <utility>

namespace vortane::workstation {

/// The lines of a language file, line 1 first, as each window's retranslate reads them. Every
/// line has a receiver, the control the design gives it first, and may have copies, further
/// controls showing the same text. The design relabels the receivers line by line and the
/// copies after them, so a file short of the design's lines relabels the receivers of the lines
/// it has and stops at the first it lacks; the language switch reads a file that way (see
/// ShortFile). A receiver whose line is missing keeps its text, and the line is remembered.
class LanguageText {
public:
    /// What a file short of the design's lines relabels.
    enum class ShortFile {
        RelabelsWhatItHas, ///< every control whose line the file has, receiver or copy
        RelabelsReceivers, ///< the receivers of the lines it has; the copies keep their texts
    };

    /// The lines of a file (line k at index k - 1).
    explicit LanguageText(QStringList lines, ShortFile shortFile = ShortFile::RelabelsWhatItHas)
        : lines_(std::move(lines)), shortFile_(shortFile) {}

    /// The text of a line. Throws vortane::Error "List index out of bounds (k - 1)" (k the line's
    /// number) when the file has no such line.
    const QString& line(Line which) const {
        const int k = lineNumber(which);
        if (k < 1 || k > lines_.size())
            throw Error(QStringLiteral("List index out of bounds (%1)").arg(k - 1));
        return lines_.at(k - 1);
    }
    /// Whether the file has the line.
    bool has(Line which) const {
        const int k = lineNumber(which);
        return k >= 1 && k <= lines_.size();
    }
    /// Whether the file lacks some of the design's lines.
    bool isShort() const { return !has(lastDesignLine); }
    /// Whether the copies take their lines: always but for a short file read as RelabelsReceivers.
    bool reachesCopies() const { return !isShort() || shortFile_ == ShortFile::RelabelsWhatItHas; }

    /// The text for the line's receiver; null when the file lacks the line, which is remembered.
    const QString* forReceiver(Line which) const {
        if (has(which))
            return &lines_.at(lineNumber(which) - 1);
        if (firstMissingReceiver_ == 0 || lineNumber(which) < firstMissingReceiver_)
            firstMissingReceiver_ = lineNumber(which);
        return nullptr;
    }
    /// The text for a copy of the line; null when the file lacks the line or the copies keep
    /// their texts (reachesCopies()).
    const QString* forCopy(Line which) const {
        return reachesCopies() && has(which) ? &lines_.at(lineNumber(which) - 1) : nullptr;
    }

    /// Gives a receiver its line (a group or a menu its title, any other control its text).
    template <class Control> void toReceiver(Control* control, Line which) const {
        if (const QString* text = forReceiver(which))
            setCaption(control, *text);
    }
    /// Gives a copy its line (a group or a menu its title, any other control its text).
    template <class Control> void toCopy(Control* control, Line which) const {
        if (const QString* text = forCopy(which))
            setCaption(control, *text);
    }

    /// Throws line()'s error for the first receiver's line the file lacked, if one was asked for:
    /// relabelling stops there, and what was relabelled stays.
    void throwAtMissingReceiver() const {
        if (firstMissingReceiver_ != 0)
            line(static_cast<Line>(firstMissingReceiver_));
    }

private:
    template <class Control> static void setCaption(Control* control, const QString& text) {
        if constexpr (std::is_base_of_v<QGroupBox, Control> || std::is_base_of_v<QMenu, Control>)
            control->setTitle(text);
        else
            control->setText(text);
    }

    QStringList lines_;
    ShortFile shortFile_;
    /// The smallest number of a receiver's line found missing; 0 while none was.
    mutable int firstMissingReceiver_ = 0;
};

} // namespace vortane::workstation

// The texts of the commands the suite added beyond the design's: they take the lines from 60 on
// of a language file. A file written before them (59 lines) leaves them in English.
#pragma once

#include <QString>
#include <QStringList>

namespace vortane::workstation {

/// The added texts of one language; the defaults are the English ones.
struct AddedTexts {
    QString recentFiles = QStringLiteral("Recent files");      ///< line 60, File submenu
    QString copyChart = QStringLiteral("Copy chart");          ///< line 61
    QString pngFilter = QStringLiteral("PNG picture(*.png)");  ///< line 62
    QString svgFilter = QStringLiteral("SVG picture(*.svg)");  ///< line 63
    QString pdfFilter = QStringLiteral("PDF document(*.pdf)"); ///< line 64
    QString csvFilter = QStringLiteral("CSV files (*.csv)");   ///< line 65
    QString odsFilter = QStringLiteral("OpenDocument spreadsheets (*.ods)"); ///< line 66
    QString trail = QStringLiteral("Trail");                                 ///< line 67, Options

    /// The first line number of the added texts.
    static constexpr int firstLine = 60;

    /// The texts of a language file's lines (line k at index k - 1); a line the file lacks, or
    /// leaves empty, keeps its English text.
    static AddedTexts fromLines(const QStringList& lines);
};

} // namespace vortane::workstation

// The texts of the commands the suite added beyond the design's: they take the lines from
// Line::RecentFiles on of a language file. A file written before them (the design's 59 lines)
// leaves them in English.
#pragma once

#include <QString>

namespace vortane::workstation {

class LanguageText;

/// The added texts of one language; the defaults are the English ones.
struct AddedTexts {
    QString recentFiles = QStringLiteral("Recent files");                    ///< Line::RecentFiles
    QString copyChart = QStringLiteral("Copy chart");                        ///< Line::CopyChart
    QString pngFilter = QStringLiteral("PNG picture(*.png)");                ///< Line::PngFilter
    QString svgFilter = QStringLiteral("SVG picture(*.svg)");                ///< Line::SvgFilter
    QString pdfFilter = QStringLiteral("PDF document(*.pdf)");               ///< Line::PdfFilter
    QString csvFilter = QStringLiteral("CSV files (*.csv)");                 ///< Line::CsvFilter
    QString odsFilter = QStringLiteral("OpenDocument spreadsheets (*.ods)"); ///< Line::OdsFilter
    QString trail = QStringLiteral("Trail"); ///< Line::Trail, Options
    /// Line::AllSupportedFilter: the open dialog's filter of every kind it reads
    QString allSupportedFilter = QStringLiteral(
        "All supported files (*.xls *.xlsx *.xlsm *.xltx *.xltm *.vsdb *.txt *.csv *.ods)");
    QString allFilesFilter = QStringLiteral("All files (*)"); ///< Line::AllFilesFilter
    /// Line::ConstructFull: why the Schedule page's Construct is greyed.
    QString constructFull =
        QStringLiteral("The chart holds six curves: press Clear or Undo to make room for another.");
    /// Line::ConstructWaits: why every Construct is greyed while an animation runs.
    QString constructWaits = QStringLiteral(
        "An animation is running: wait for it to end, or stop it with Abort.");
    /// Line::ConstructNoBase: why Construct is greyed before a data base is open.
    QString constructNoBase =
        QStringLiteral("No data base is open: open one from the File menu.");
    /// Line::LanguageNeedsKey: why the Options dialog's Language group is greyed.
    QString languageNeedsKey = QStringLiteral(
        "The language is kept in the settings key, which does not exist yet: run \"vortane "
        "settings init\" once (the installed commands do it when they first start).");

    /// The texts of a language file; a line the file lacks, or leaves empty, keeps its English
    /// text.
    static AddedTexts from(const LanguageText& text);
};

} // namespace vortane::workstation

// Names of the files the workstation's smaller commands write or look for: chart pictures, the
// help pages and the sibling programs beside it.
#pragma once

#include <QString>

namespace vortane::workstation {

/// The file a chart picture goes to: the chosen name followed by "-Phase portait" on page 2 or
/// "-Pseudo-phase portait" on page 3, then ".bmp" always (so "run.bmp" on page 1 gives
/// "run.bmp.bmp"). Empty on the pages without a chart of their own (0 and 4).
QString pictureFileName(const QString& chosen, int pageIndex);

/// The file a picture in a report format goes to. BMP follows pictureFileName; the other formats
/// take the chosen name without its own extension (so "run.png" stays "run.png"), the page's
/// ending as above and then the format's extension; the 5 Schedules page (4) ends in
/// "-5 Schedules". Empty on the data base page (0) and for BMP on page 4, as the design has it.
QString pictureFileNameAs(const QString& chosen, int pageIndex, const QString& suffix);

/// The help page beside the program: "Help/Rus/VORTANE system help rus.htm" for the Russian
/// interface, otherwise "Help/Eng/VORTANE system help eng.htm", under programFolder.
QString helpPagePath(const QString& programFolder, bool russian);

/// A sibling program beside the workstation: programFolder/name with the platform's executable
/// suffix (".exe" on Windows, none elsewhere).
QString siblingProgramPath(const QString& programFolder, const QString& name);

/// The caption of the Schedule page's Construct button in the Russian interface: Help follows it.
inline constexpr char16_t russianConstructCaption[] = u"Построить";

} // namespace vortane::workstation

// Names of the files the workstation's smaller commands write or look for: chart pictures, the
// help pages and the sibling programs beside it.
#pragma once

#include "workstation/parts/page_id.h"

#include <QString>

namespace vortane::workstation {

/// The file a chart picture goes to: the chosen name followed by "-Phase portait" on the phase
/// page or "-Pseudo-phase portait" on the pseudo-phase page, then ".bmp" always (so "run.bmp" on
/// the Schedule page gives "run.bmp.bmp"). Empty on the pages without a chart of their own (the
/// data base and the five schedules).
QString pictureFileName(const QString& chosen, Page page);

/// The file a picture in a report format goes to. BMP follows pictureFileName; the other formats
/// take the chosen name without its own extension (so "run.png" stays "run.png"), the page's
/// ending as above and then the format's extension; the 5 Schedules page ends in
/// "-5 Schedules" ("run.png" gives "run-5 Schedules.png"). Empty on the data base page and for
/// BMP on the 5 Schedules page, as the design has it.
QString pictureFileNameAs(const QString& chosen, Page page, const QString& suffix);

/// The format a picture named chosen is saved in: the name's own extension when it is one of the
/// added formats ("x.svg" is an SVG picture whichever filter is selected), otherwise
/// filterSuffix, the selected filter's. A typed ".bmp" keeps the filter's format: under the
/// bitmap filter the design's rule makes "run.bmp" "run.bmp.bmp".
QString pictureSuffixFor(const QString& chosen, const QString& filterSuffix);

/// The help page beside the program: "Help/Rus/VORTANE system help rus.htm" for the Russian
/// interface, otherwise "Help/Eng/VORTANE system help eng.htm", under programFolder.
QString helpPagePath(const QString& programFolder, bool russian);

/// A sibling program beside the workstation: programFolder/name with the platform's executable
/// suffix (".exe" on Windows, none elsewhere).
QString siblingProgramPath(const QString& programFolder, const QString& name);

/// The caption of the Schedule page's Construct button in the Russian interface: Help follows it.
inline constexpr char16_t russianConstructCaption[] = u"Построить";

} // namespace vortane::workstation

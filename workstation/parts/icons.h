// The workstation's pictures, drawn in code: tool bar and menu icons and the splash picture.
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

namespace vortane::workstation {

/// The icons of the workstation's commands.
enum class DrawnIcon {
    OpenDataBase,
    OpenProject,
    SaveProject,
    SaveProjectAs,
    SavePicture,
    Print,
    Exit,
    Undo,
    Redo,
    Options,
    Help,
    About,
    Clear,
    Abort,
    Pause,
    Converter,
    CurveMaker,
};

/// The icon, drawn at 16, 24, 32 and 48 pixels (sharp in menus, tool bars and on high-density
/// screens); the icons the programs share come from the suite's set.
QIcon drawnIcon(DrawnIcon which);

/// The splash picture at the given size: the product's name over a phase portrait and time plot.
QImage splashPicture(QSize size);

} // namespace vortane::workstation

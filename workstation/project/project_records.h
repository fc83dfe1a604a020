// What project files keep of the constructions: the Schedule curves' records, the redo record of
// the last Schedule curve and the portraits' settings. Reopening a project replays them.
#pragma once

#include "analysis/smoothing.h"

#include <QString>
#include <QStringList>

namespace vortane::workstation {

/// The records of the constructions, kept for Undo/Redo and project files.
struct ProjectRecords {
    /// The project file's four lines per Schedule curve (column, smoothing code, derivative,
    /// degree), as project::scheduleRecordLines writes them; replaced by a new list at every open.
    QStringList ScheduleLog;
    /// Full path of the current project file; empty when none.
    QString ProjectFileName;

    /// Column of the last Schedule construction (the redo record and its three companions).
    int LastSchedColumn = 0;
    /// Degree of the last Schedule construction.
    int LastSchedDegree = 0;
    /// Smoothing of the last Schedule construction.
    analysis::Smoothing LastSchedSmoothing = analysis::Smoothing::None;
    /// Whether the last Schedule construction drew the derivative.
    bool LastSchedDerivative = false;

    /// A phase portrait has been drawn; its settings follow.
    bool PhaseDone = false;
    /// Column of the last phase portrait.
    int PhaseColumn = 0;
    /// Smoothing of the last phase portrait (Lsm or Spline).
    analysis::Smoothing PhaseSmoothing = analysis::Smoothing::Lsm;
    /// Degree of the last phase portrait.
    int PhaseDegree = 0;

    /// A pseudo-phase portrait has been constructed (never cleared); its settings follow.
    bool PseudoDone = false;
    /// Item index of the X column chooser (ComboBox3) of the last pseudo-phase portrait.
    int PseudoXColumn = 0;
    /// Item index of the Y column chooser (ComboBox4) of the last pseudo-phase portrait.
    int PseudoYColumn = 0;
    /// Smoothing of the last pseudo-phase portrait (Lsm or Spline).
    analysis::Smoothing PseudoSmoothing = analysis::Smoothing::Lsm;
    /// Degree shown beside the pseudo-phase page's up-down at its last construction.
    int PseudoDegree = 0;
};

} // namespace vortane::workstation

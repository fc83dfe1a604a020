// The state the workstation's pages share for the whole run: the data base table behind the
// grid, whether one is loaded, the analysis state of the constructions, the project records and
// the guard that lets one construction at a time use them. The main window owns one session and
// hands it to every page by reference.
#pragma once

#include "common/table_store.h"
#include "analysis/analysis_state.h"
#include "workstation/parts/construction_guard.h"
#include "workstation/project/project_records.h"

#include <QObject>

namespace vortane {
class TableModel;
}

namespace vortane::workstation {

/// The shared state of the workstation's pages.
class Session : public QObject {
    Q_OBJECT

public:
    explicit Session(QObject* parent = nullptr);
    ~Session() override;

    /// The table behind StringGrid1 (column, row from 0; row 0 holds the headers).
    TableStore& table() { return table_; }
    const TableStore& table() const { return table_; }
    /// The grid's model over table(); wrap changes of table() in beginTableChange() and
    /// endTableChange().
    TableModel* gridModel() const { return gridModel_; }
    /// Announces a wholesale change of table() to the grid (pair with endTableChange()).
    void beginTableChange();
    /// Ends a change begun with beginTableChange(); the grid shows the new table.
    void endTableChange();
    /// Replaces the table (through beginTableChange()/endTableChange()).
    void replaceTable(TableStore&& table);

    /// A data base or project is loaded (also set by a file given on the command line).
    bool BaseLoaded = false;
    /// The column read by CM, the smoothed curves and their scales, the spline coefficients,
    /// PointIndex, SeriesSlot and the bounds of NormirMM.
    analysis::AnalysisState Analysis;
    /// The records project files and Undo/Redo keep.
    ProjectRecords Records;
    /// One construction at a time.
    ConstructionGuard Guard;

private:
    TableStore table_;
    TableModel* gridModel_ = nullptr;
    int tableChangeDepth_ = 0;
};

} // namespace vortane::workstation

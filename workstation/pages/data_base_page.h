// The "Data Base" page: the grid of the loaded table.
#pragma once

#include <QWidget>

class QTableView;

namespace vortane::workstation {

class Session;

/// The Data Base page (TabSheet1): StringGrid1 over the session's table.
class DataBasePage : public QWidget {
    Q_OBJECT

public:
    explicit DataBasePage(Session& session, QWidget* parent = nullptr);

private:
    /// The grid: no fixed rows or columns, the header row an ordinary row of cells.
    QTableView* StringGrid1 = nullptr;
};

} // namespace vortane::workstation

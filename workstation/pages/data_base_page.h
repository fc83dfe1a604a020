// The "Data Base" page: the grid of the loaded table.
#pragma once

#include <QWidget>

class QAbstractItemModel;
class QTableView;

namespace vortane::workstation {

class Session;

/// The Data Base page (TabSheet1): StringGrid1 over the session's table.
class DataBasePage : public QWidget {
    Q_OBJECT

public:
    explicit DataBasePage(Session& session, QWidget* parent = nullptr);

    /// The grid shows model (the rows of live measurements as they arrive) instead of the
    /// session's table; nullptr shows the session's table again.
    void showModel(QAbstractItemModel* model);
    /// Scrolls the grid to its last row unless the user scrolled away from it: true when it
    /// stood at the last row (or had nothing to scroll) before the rows came.
    bool followLastRow(bool wasAtEnd);
    /// Whether the grid shows its last row now.
    bool atLastRow() const;

private:
    Session& session_;
    /// The grid: no fixed rows or columns, the header row an ordinary row of cells.
    QTableView* StringGrid1 = nullptr;
};

} // namespace vortane::workstation

#include "common/ui/grid_column_sizing.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

namespace vortane {

namespace {

/// How near a column's edge (in pixels) the pointer takes hold of it.
constexpr int edgeReach = 3;
/// The narrowest a dragged column gets: its edge stays to be taken again.
constexpr int narrowestColumn = 2 * edgeReach + 2;

class ColumnSizer : public QObject {
public:
    explicit ColumnSizer(QTableView* grid) : QObject(grid), grid_(grid) {
        grid->viewport()->setMouseTracking(true);
        grid->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove:
            return mouseMove(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonPress:
            return mousePress(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            if (dragged_ < 0)
                return false;
            dragged_ = -1;
            return true;
        case QEvent::MouseButtonDblClick: {
            const int column = edgeAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (column < 0)
                return false;
            grid_->resizeColumnToContents(column);
            return true;
        }
        case QEvent::Leave:
            if (dragged_ < 0)
                showSizing(false);
            return false;
        case QEvent::ToolTip:
            return toolTip(static_cast<QHelpEvent*>(event));
        default:
            return false;
        }
    }

private:
    /// The column whose right edge is at pos in the row of names; -1 elsewhere.
    int edgeAt(QPoint pos) const {
        const int row = grid_->rowAt(pos.y());
        if (row < 0 || (row != 0 && row != grid_->rowAt(0)))
            return -1;
        const QHeaderView* header = grid_->horizontalHeader();
        for (int column : {grid_->columnAt(pos.x() - edgeReach), grid_->columnAt(pos.x())}) {
            if (column < 0 || header->sectionResizeMode(column) != QHeaderView::Interactive)
                continue;
            const int edge = grid_->columnViewportPosition(column) + grid_->columnWidth(column);
            if (std::abs(pos.x() - edge) <= edgeReach)
                return column;
        }
        return -1;
    }

    void showSizing(bool on) {
        if (on == sizing_)
            return;
        sizing_ = on;
        if (on)
            grid_->viewport()->setCursor(Qt::SplitHCursor);
        else
            grid_->viewport()->unsetCursor();
    }

    bool mouseMove(const QMouseEvent* e) {
        const QPoint pos = e->position().toPoint();
        if (dragged_ >= 0) {
            grid_->setColumnWidth(dragged_,
                                  std::max(narrowestColumn, startWidth_ + pos.x() - startX_));
            return true;
        }
        showSizing(e->buttons() == Qt::NoButton && edgeAt(pos) >= 0);
        return false;
    }

    bool mousePress(const QMouseEvent* e) {
        if (e->button() != Qt::LeftButton)
            return false;
        const QPoint pos = e->position().toPoint();
        const int column = edgeAt(pos);
        if (column < 0)
            return false;
        dragged_ = column;
        startX_ = pos.x();
        startWidth_ = grid_->columnWidth(column);
        showSizing(true);
        return true; // a drag of an edge selects nothing
    }

    bool toolTip(const QHelpEvent* e) {
        const QModelIndex index = grid_->indexAt(e->pos());
        const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
        const QRect cell = grid_->visualRect(index);
        // The room a cell gives its text: the style's margins on both sides.
        const int margin =
            2 * (grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1);
        if (text.isEmpty() ||
            grid_->fontMetrics().horizontalAdvance(text) <= cell.width() - margin) {
            QToolTip::hideText();
            return true; // a text shown whole needs no tip
        }
        QToolTip::showText(e->globalPos(), text, grid_->viewport(), cell);
        return true;
    }

    QTableView* grid_;
    int dragged_ = -1;
    int startX_ = 0;
    int startWidth_ = 0;
    bool sizing_ = false;
};

} // namespace

void enableColumnSizing(QTableView* grid) {
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    new ColumnSizer(grid);
}

} // namespace vortane

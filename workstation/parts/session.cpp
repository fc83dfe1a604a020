/*
 * Brackets changes of the shared table so that nested pairs reset the grid's model just once,
 * around the outermost.
 */
#include "workstation/parts/session.h"

#include "common/table_model.h"

namespace vortane::workstation {

Session::Session(QObject* parent) : QObject(parent), gridModel_(new TableModel(table_, this)) {}

Session::~Session() = default;

void Session::beginTableChange() {
    if (tableChangeDepth_++ == 0)
        gridModel_->beginTableReset();
}

void Session::endTableChange() {
    // An end without a begin is ignored, so the depth cannot go negative.
    if (tableChangeDepth_ > 0 && --tableChangeDepth_ == 0)
        gridModel_->endTableReset();
}

void Session::replaceTable(TableStore&& table) {
    beginTableChange();
    table_ = std::move(table);
    endTableChange();
}

} // namespace vortane::workstation

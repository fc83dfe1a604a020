// libFuzzer target: the project (.vsp) reader on arbitrary bytes, then the plan of the rebuild
// of its plots, as an open takes them.
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "fuzz/fuzz_input.h"
#include "workstation/project/project_file.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& path = fuzz::inputPath(".vsp");
    if (!fuzz::writeInput(path, reinterpret_cast<const char*>(data), size))
        return 0;
    namespace project = vortane::workstation::project;
    project::ProjectFile file;
    try {
        project::readProject(path, file);
    } catch (const vortane::Error&) {
        // A clear error is a correct answer to a bad file; what was read stays readable.
    }
    const vortane::TableStore& table = file.table;
    const qsizetype rows = table.rowCount();
    for (int c = 0; c < table.columnCount() && c < 64; ++c)
        for (qsizetype r = 0; r < rows && r < 256; ++r)
            (void)table.cellUtf8(c, r);
    (void)table.Cells(table.columnCount() - 1, rows - 1);
    const std::vector<project::ReplayStep> plan =
        project::replayPlan(file.header, table.columnCount());
    (void)project::planDamage(plan);
    return 0;
}

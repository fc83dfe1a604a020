// number_texts: the suite's number texts alone, on the column bench/make_column.py writes
// (1,000,000 values of 15 significant digits) and on the fitted values of that column:
// nanoseconds per text for each conversion, and for the table reading and column steps that
// `vortane column` takes.
//   number_texts FILE.vsdb
#include "common/number_text.h"
#include "common/table_formats.h"
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "analysis/column_values.h"
#include "analysis/lsm.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Callers pass this straight to report, so the interval ends before the printf starts and printing
// is not timed.
double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The cost of one item is seconds x 1e9 / count: 0.05 s over 1,000,000 texts prints 50.0 ns. A
// count of zero divides by zero in floating point, so no meaningful figure comes out.
void report(const char* what, double seconds, std::size_t count) {
    std::printf("%-44s %8.3f s  %7.1f ns each\n", what, seconds,
                seconds * 1e9 / static_cast<double>(count));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: number_texts FILE.vsdb\n");
        return 2;
    }
    // Set before the file is read. tryStrToFloat below is passed no separator, unlike the calls
    // given u'.'.
    vortane::setDecimalSeparator(u'.');
    vortane::TableStore table;
    auto t = Clock::now();
    try {
        vortane::readDataBase(QString::fromLocal8Bit(argv[1]), table);
    } catch (const vortane::Error& e) {
        std::fprintf(stderr, "number_texts: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    // Counts cells, not rows: 2 columns by 1,000,001 rows give 2,000,002.
    const std::size_t lines =
        static_cast<std::size_t>(table.columnCount()) * static_cast<std::size_t>(table.rowCount());
    report("readDataBase (per cell)", secondsSince(t), lines);

    // The texts are copied out of column 1 first, leaving row 0 out, so the loops below time the
    // conversions without the table lookup.
    std::vector<std::string> texts;
    for (qsizetype r = 1; r < table.rowCount(); ++r)
        texts.emplace_back(table.cellUtf8(1, r));
    const std::size_t n = texts.size();

    // Adding up the results and printing them at the end keeps the compiler from dropping the
    // calls. A text that fails to convert adds 0.
    double sum = 0;
    t = Clock::now();
    for (const std::string& s : texts)
        sum += vortane::numberCellValue(s).value_or(0);
    report("numberCellValue", secondsSince(t), n);
    t = Clock::now();
    for (const std::string& s : texts)
        sum += vortane::tryStrToDouble(s, u'.').value_or(0);
    report("tryStrToDouble", secondsSince(t), n);
    // The QStrings are built before the clock restarts, so their conversion is not charged to
    // tryStrToFloat.
    std::vector<QString> qtexts;
    qtexts.reserve(texts.size());
    for (const std::string& s : texts)
        qtexts.push_back(QString::fromStdString(s));
    t = Clock::now();
    for (const QString& s : qtexts)
        sum += static_cast<double>(vortane::tryStrToFloat(s).value_or(0));
    report("tryStrToFloat (extended)", secondsSince(t), n);
    t = Clock::now();
    std::size_t cells = 0;
    for (const std::string& s : texts)
        cells += vortane::isNumberCell(s);
    report("isNumberCell", secondsSince(t), n);

    // One state goes through CM and then mnk; the loops below read LsmValues and ColumnValues from
    // it, so the order matters.
    vortane::analysis::AnalysisState state;
    t = Clock::now();
    vortane::analysis::CM(state, table, 1);
    report("CM (column values)", secondsSince(t), n);
    t = Clock::now();
    vortane::analysis::mnk(state, 7);
    report("mnk degree 7", secondsSince(t), n);

    std::string out;
    // Room for 20 bytes a value, newline included, keeps reallocation out of the timing unless the
    // texts average more.
    out.reserve(n * 20);
    t = Clock::now();
    for (double v : state.LsmValues) {
        vortane::appendFloatToStr(out, v, u'.');
        out.push_back('\n');
    }
    report("appendFloatToStr (fitted values)", secondsSince(t), n);
    std::size_t length = 0;
    t = Clock::now();
    for (double v : state.LsmValues)
        length += static_cast<std::size_t>(vortane::FloatToStr(v, u'.').size());
    report("FloatToStr (fitted values)", secondsSince(t), n);
    t = Clock::now();
    for (double v : state.ColumnValues)
        length += static_cast<std::size_t>(vortane::FloatToStr(v, u'.').size());
    report("FloatToStr (read values)", secondsSince(t), n);
    // Goes to standard error, leaving only the timings on standard output.
    std::fprintf(stderr, "(checksums %g %zu %zu %zu)\n", sum, cells, out.size(), length);
    return 0;
}

// xls_figures: the .xls writer and reader beside the .xlsx ones, on the same cells. Writes a
// generated table of a header row and ROWS x COLUMNS as .xls and as .xlsx (an .xls worksheet
// holds 65,536 rows), reads both back, and, when the folder
// holds book.xls and book.xlsx (bench/xls_figures.sh makes them: numbers, as a spreadsheet
// program stores them), reads those too. Each figure is the best of RUNS runs, the two formats
// taking turns; the memory state before each run is the one chosen:
//   fresh     about 6 s idle (the host has taken freed memory back)
//   recycled  1.5 GB touched and freed just before
//   xls_figures [fresh|recycled] [ROWS] [COLUMNS] [RUNS] [FOLDER]
//                                   (defaults: recycled 50000 20 3 /tmp/vortane-bench-xls)
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "common/workbook/workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool fresh = false;

void prepareMemory() {
    if (fresh) {
        std::this_thread::sleep_for(std::chrono::seconds(6));
        return;
    }
    const std::size_t size = std::size_t(1536) << 20;
    std::vector<char> touched(size);
    for (std::size_t i = 0; i < size; i += 4096)
        touched[i] = static_cast<char>(i);
    volatile char keep = touched[size / 2];
    (void)keep;
}

double timed(const std::function<void()>& work) {
    prepareMemory();
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Best times of the two works, run in turns.
std::pair<double, double> bestOfPair(int runs, const std::function<void()>& xls,
                                     const std::function<void()>& xlsx) {
    double a = 1e300, b = 1e300;
    for (int k = 0; k < runs; ++k) {
        a = std::min(a, timed(xls));
        b = std::min(b, timed(xlsx));
    }
    return {a, b};
}

void report(const char* what, std::pair<double, double> t, const QString& xls,
            const QString& xlsx) {
    std::printf("%-34s .xls %8.0f ms   .xlsx %8.0f ms   .xls/.xlsx %5.2f   (%lld / %lld KB)\n",
                what, t.first, t.second, t.first / t.second,
                static_cast<long long>(QFileInfo(xls).size() / 1024),
                static_cast<long long>(QFileInfo(xlsx).size() / 1024));
    std::fflush(stdout);
}

void readBook(const QString& path) {
    vortane::TableStore t;
    vortane::LoadWorkbookToGrid(t, path);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    fresh = argc > 1 && std::strcmp(argv[1], "fresh") == 0;
    const long long rows = argc > 2 ? std::stoll(argv[2]) : 50000;
    const int columns = argc > 3 ? std::stoi(argv[3]) : 20;
    const int runs = argc > 4 ? std::stoi(argv[4]) : 3;
    const QString folder = argc > 5 ? QString::fromLocal8Bit(argv[5]) : "/tmp/vortane-bench-xls";
    QDir().mkpath(folder);

    // A header row of texts, then number texts in the user's format, as a converted table has.
    vortane::TableStore table;
    table.setColumnCount(columns);
    table.setRowCount(rows + 1);
    std::string cell;
    for (int c = 0; c < columns; ++c) {
        table.setCellUtf8(c, 0, "column " + std::to_string(c));
        for (long long r = 1; r <= rows; ++r) {
            cell = std::to_string(r * 3 + c) + "," + std::to_string((r * 7 + c) % 1000);
            table.setCellUtf8(c, r, cell);
        }
    }
    const QString xls = folder + "/written.xls", xlsx = folder + "/written.xlsx";
    std::printf("%lld rows x %d columns, best of %d, memory %s before each run\n", rows + 1,
                columns, runs, fresh ? "fresh (6 s idle)" : "recycled (1.5 GB touched and freed)");
    try {
        report("write", bestOfPair(runs, [&] { vortane::SaveGridToWorkbook(table, xls); },
                                   [&] { vortane::SaveGridToWorkbook(table, xlsx); }),
               xls, xlsx);
        report("read what we wrote (texts)",
               bestOfPair(runs, [&] { readBook(xls); }, [&] { readBook(xlsx); }), xls, xlsx);
        const QString bookXls = folder + "/book.xls", bookXlsx = folder + "/book.xlsx";
        if (QFileInfo::exists(bookXls) && QFileInfo::exists(bookXlsx))
            report("read book.xls/.xlsx (numbers)",
                   bestOfPair(runs, [&] { readBook(bookXls); }, [&] { readBook(bookXlsx); }),
                   bookXls, bookXlsx);
    } catch (const vortane::Error& e) {
        std::fprintf(stderr, "xls_figures: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

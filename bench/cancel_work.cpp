// cancel_work: how soon a cancelled read or write ends. Writes a generated table as a .vsdb data
// base and as a workbook, and reads the .vsdb and a .txt table back, once whole and then once per
// cancel point (a share of the whole time); prints the whole time and, for each point, the time
// from the cancel to the end of the work.
//   cancel_work [ROWS] [COLUMNS] [FOLDER]      (defaults: 1000000 8 /tmp/vortane-bench)
#include "common/cancellation.h"
#include "common/table_formats.h"
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "common/workbook/workbook.h"

#include <QCoreApplication>
#include <QDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Runs the work whole; returns its time in ms.
double whole(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return msSince(start);
}

// Runs the work on a thread of its own and cancels it after `afterMs`; returns the time from the
// cancel to its end (negative when the work ended before the cancel).
double cancelledAfter(const std::function<void()>& work, double afterMs) {
    std::atomic<bool> flag{false};
    std::atomic<bool> ended{false};
    Clock::time_point end;
    std::thread worker([&] {
        vortane::CancelScope scope(&flag);
        try {
            work();
        } catch (const vortane::Cancelled&) {
        }
        end = Clock::now();
        ended = true;
    });
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(afterMs));
    const auto cancel = Clock::now();
    flag = true;
    worker.join();
    const double latency = std::chrono::duration<double, std::milli>(end - cancel).count();
    return latency;
}

void measure(const char* name, const std::function<void()>& work) {
    const double total = whole(work);
    std::printf("%-28s whole %8.0f ms   cancel latency at", name, total);
    for (double share : {0.1, 0.5, 0.8, 0.95}) {
        const double latency = cancelledAfter(work, share * total);
        if (latency < 0)
            std::printf("  %2.0f%%: ended", share * 100);
        else
            std::printf("  %2.0f%%: %6.1f ms", share * 100, latency);
    }
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long long rows = argc > 1 ? std::stoll(argv[1]) : 1000000;
    const int columns = argc > 2 ? std::stoi(argv[2]) : 8;
    const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3]) : "/tmp/vortane-bench";
    QDir().mkpath(folder);

    vortane::TableStore table;
    table.setColumnCount(columns);
    table.setRowCount(rows + 1);
    std::string cell;
    for (int c = 0; c < columns; ++c) {
        table.setCellUtf8(c, 0, "column " + std::to_string(c));
        for (long long r = 1; r <= rows; ++r) {
            cell = std::to_string(r) + "," + std::to_string((r * 7 + c) % 1000);
            table.setCellUtf8(c, r, cell);
        }
    }
    const QString base = folder + "/cancel.vsdb", book = folder + "/cancel.xlsx",
                  text = folder + "/cancel.txt";
    std::printf("%lld rows x %d columns\n", rows, columns);
    try {
        measure("write .vsdb", [&] { vortane::writeDataBase(base, table); });
        measure("write .xlsx", [&] { vortane::SaveGridToWorkbook(table, book); });
        vortane::TableStore column;
        for (long long r = 0; r <= rows * columns; ++r)
            column.setCellUtf8(0, r, std::to_string(r) + ",5");
        vortane::writeDataBase(text, column);
        measure("read .vsdb", [&] {
            vortane::TableStore t;
            vortane::readDataBase(base, t);
        });
        measure("read .txt (one column)", [&] {
            vortane::TableStore t;
            vortane::readTextTable(text, t);
        });
    } catch (const vortane::Error& e) {
        std::fprintf(stderr, "cancel_work: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

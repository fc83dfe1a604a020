// cancel_read: how soon a workbook read stops once Cancel is pressed. Reads FILE on a thread of
// its own (as the windows do), sets the cancel flag after DELAY ms and prints how long the read
// went on after that.
//   cancel_read FILE DELAY_MS [--one-parser]
// --one-parser keeps a large sheet from being cut among several parsers.
#include "common/cancellation.h"
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "common/workbook/workbook.h"
#include "common/workbook/workbook_readers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: cancel_read FILE DELAY_MS [--one-parser]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const long delay = std::atol(argv[2]);
    if (argc > 3 && std::strcmp(argv[3], "--one-parser") == 0)
        vortane::workbook::parallelSettings().minimumBytes = ~std::uint64_t(0);
    std::atomic<bool> cancel{false};
    std::atomic<qint64> endedAt{-1};
    std::string outcome;
    QElapsedTimer clock;
    clock.start();
    std::thread reader([&] {
        const vortane::CancelScope scope(&cancel);
        vortane::TableStore table;
        try {
            vortane::LoadWorkbookToGrid(table, path);
            outcome = "read whole, " + std::to_string(table.rowCount()) + " rows";
        } catch (const vortane::Cancelled&) {
            outcome = "cancelled";
        } catch (const vortane::Error& e) {
            outcome = e.message().toStdString();
        }
        endedAt = clock.nsecsElapsed();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    const qint64 cancelledAt = clock.nsecsElapsed();
    cancel = true;
    reader.join();
    if (endedAt < cancelledAt)
        std::printf("ended %.1f ms after the start, before the cancel (%s)\n",
                    static_cast<double>(endedAt.load()) / 1e6, outcome.c_str());
    else
        std::printf("cancel at %.0f ms: stopped %.1f ms later (%s)\n",
                    static_cast<double>(cancelledAt) / 1e6,
                    static_cast<double>(endedAt - cancelledAt) / 1e6, outcome.c_str());
    return 0;
}

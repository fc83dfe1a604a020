// read_table: reads one table file with the chosen reader and prints its size, so that a timing
// tool sees nothing but the read (and the process start).
//   read_table vsdb|txt|workbook|csv|ods FILE [--print]
// --print writes every cell as vortane table does (TAB between cells, LF after each row).
#include "common/table_kind.h"
#include "common/table_store.h"
#include "common/vortane_error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: read_table vsdb|txt|workbook|csv|ods FILE [--print]\n");
        return 2;
    }
    const std::string kind = argv[1];
    const QString path = QString::fromLocal8Bit(argv[2]);
    const bool print = argc > 3 && std::strcmp(argv[3], "--print") == 0;
    vortane::TableStore table;
    QElapsedTimer timer;
    timer.start();
    try {
        const auto reader = vortane::tableKindNamed(QString::fromStdString(kind));
        if (!reader) {
            std::fprintf(stderr, "read_table: unknown reader %s\n", kind.c_str());
            return 2;
        }
        vortane::readTable(*reader, path, table);
    } catch (const vortane::Error& e) {
        std::fprintf(stderr, "read_table: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    const qint64 readMs = timer.elapsed();
    if (print) {
        std::string line;
        for (qsizetype r = 0; r < table.rowCount(); ++r) {
            line.clear();
            for (int c = 0; c < table.columnCount(); ++c) {
                if (c)
                    line += '\t';
                line += table.cellUtf8(c, r);
            }
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), stdout);
        }
    }
    std::fprintf(stderr, "%lld rows x %d columns read in %lld ms\n",
                 static_cast<long long>(table.rowCount()), table.columnCount(),
                 static_cast<long long>(readMs));
    return 0;
}

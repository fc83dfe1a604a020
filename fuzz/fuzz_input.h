// Shared by the fuzz targets: the readers take a path, so each input goes through a file.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzz {

/// A file of this process that holds the current input (in memory-backed /dev/shm when present).
inline const QString& inputPath(const char* suffix) {
    static const QString path = [suffix] {
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return QString::fromLocal8Bit(dir) +
               QStringLiteral("/vortane-fuzz-%1%2").arg(getpid()).arg(QString::fromLatin1(suffix));
    }();
    return path;
}

/// Writes the input to the file; false when that fails (the input is then skipped).
inline bool writeInput(const QString& path, const char* data, std::size_t size) {
    std::FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

} // namespace fuzz

// Writes a test's input file from bytes, for the readers and the programs to open.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vortane::testing {

/// Writes `bytes` to the file at `path` (replacing it) and returns the path; a file that cannot
/// be written fails the test.
inline QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(f.write(bytes), bytes.size()) << path.toStdString();
    return path;
}

} // namespace vortane::testing

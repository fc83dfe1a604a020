// Runs the vortane command line as a user runs it, for the tests of its subcommands.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace vortane::testing {

/// What a run printed and how it ended.
struct CliRun {
    int exitCode;
    QString out;
    QString err;
};

/// Runs the program at VORTANE_CLI with the arguments under the given locale (offscreen).
inline CliRun runVortane(const QStringList& args,
                         const QString& locale = QStringLiteral("C.UTF-8")) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", locale);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VORTANE_CLI), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace vortane::testing

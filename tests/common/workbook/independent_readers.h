// Reading a written workbook with programs that are not ours: gnumeric's ssconvert and
// LibreOffice, each exporting the first sheet as CSV (UTF-8, fields quoted when needed).
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <string>
#include <vector>

namespace vortane::test {

/// The cells of a CSV file, row by row: fields split at commas outside quotes, "" inside quotes
/// as one quote, line breaks inside quotes kept.
inline std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field.push_back(text[++i]);
            else if (c == '"')
                quoted = false;
            else
                field.push_back(c);
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
        } else if (c != '\r') {
            field.push_back(c);
        }
    }
    if (!field.empty())
        rows.back().push_back(field);
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

/// What an independent program made of a workbook: its CSV cells, or why there are none.
struct IndependentRead {
    std::vector<std::vector<std::string>> rows;
    /// Empty when the program read the workbook; otherwise what it said.
    QString failure;
    /// Standard error of the program (warnings about the file).
    QByteArray said;
};

namespace detail {

inline IndependentRead runExport(const QString& program, const QStringList& arguments,
                                 const QString& csv, const QString& home) {
    IndependentRead result;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("HOME"), home); // both keep settings there
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        result.failure = program + QStringLiteral(" did not finish");
        return result;
    }
    result.said = process.readAllStandardError();
    QFile file(csv);
    if (process.exitCode() != 0 || !file.open(QIODevice::ReadOnly)) {
        result.failure = program + QStringLiteral(" failed: ") + QString::fromUtf8(result.said);
        return result;
    }
    result.rows = parseCsv(file.readAll().toStdString());
    return result;
}

} // namespace detail

/// ssconvert's path, empty when gnumeric is not installed.
inline QString ssconvertProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
}

/// LibreOffice's path, empty when it is not installed.
inline QString libreOfficeProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

/// The first sheet as gnumeric reads it; `folder` takes the CSV file and gnumeric's settings.
inline IndependentRead readWithGnumeric(const QString& book, const QString& folder) {
    const QString csv = folder + QStringLiteral("/gnumeric.csv");
    return detail::runExport(ssconvertProgram(),
                             {QStringLiteral("--export-type=Gnumeric_stf:stf_csv"), book, csv}, csv,
                             folder);
}

/// The first sheet as LibreOffice reads it; `folder` takes the CSV file and a profile of its
/// own, so that runs side by side do not meet.
inline IndependentRead readWithLibreOffice(const QString& book, const QString& folder) {
    const QString out = folder + QStringLiteral("/libreoffice");
    const QString profile =
        QUrl::fromLocalFile(folder + QStringLiteral("/libreoffice-profile")).toString();
    const QString stem = QFileInfo(book).completeBaseName();
    return detail::runExport(libreOfficeProgram(),
                             {QStringLiteral("-env:UserInstallation=") + profile,
                              QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                              QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                              QStringLiteral("--outdir"), out, book},
                             out + QStringLiteral("/") + stem + QStringLiteral(".csv"), folder);
}

} // namespace vortane::test

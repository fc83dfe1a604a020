// Internal to the workbook writer: libxlsxwriter tells why it failed only in lines it prints on
// standard error ("[ERROR][./src/packager.c:1532]: Error in writing member in the zipfile"),
// which a user of the windows never sees and which mean nothing beside our own message.
#pragma once

#include <QString>
#include <QStringList>

namespace vortane::workbook {

/// While it lives, the process's standard error goes to a file of its own (one capture at a
/// time in the process: a second one waits). finish() puts standard error back, keeps the
/// library's lines and passes everything else written meanwhile on to standard error.
class LibraryErrors {
public:
    LibraryErrors();
    /// Finishes the capture if finish() was not called.
    ~LibraryErrors();
    LibraryErrors(const LibraryErrors&) = delete;
    LibraryErrors& operator=(const LibraryErrors&) = delete;

    /// Ends the capture; returns the library's lines ("[ERROR]...", "[WARNING]...").
    QStringList finish();

    /// The reason the lines give, for our own message: the system's reason when the library
    /// names one ("No space left on device"), otherwise the first line without its source
    /// position. Empty for no lines.
    static QString reasonOf(const QStringList& lines);

private:
    bool active_ = false;
    int saved_ = -1;
    void* capture_ = nullptr; // the FILE* standard error goes to
};

} // namespace vortane::workbook

// Replacing a file whole or not at all, by one rule for every writer of the suite (tables,
// workbooks, projects, curve files): a read-only target is refused; a symbolic link is followed
// and the file it names is replaced in its own folder, but not a link that another user placed in
// a shared folder such as /tmp (the system's own rule); the target keeps its permissions.
#pragma once

#include "common/vortane_error.h"

#include <QString>
#include <cstddef>

namespace vortane {

/// The message of a file that cannot be written: Cannot write "<path>": <reason>.
QString cannotWriteText(const QString& path, const QString& reason);

/// Throws Error (cannotWriteText) when a link on the way to path is one the writers do not
/// follow: another user's in a shared folder. For writers that follow links by themselves
/// (QSaveFile), before they open the file.
void refuseForeignLinks(const QString& path);

/// New content for a file, written to a temporary file beside the file it replaces and put in
/// its place only by commit(). Until then the target stays as it was; a write that fails, is
/// cancelled or is abandoned removes its temporary file. The temporary file's name says which
/// target it belongs to, so that the next write of that target removes one that a killed
/// program left behind (a live writer's file is locked and stays).
class AtomicFile {
public:
    /// Checks the target and creates the temporary file. Throws Error when the target is a
    /// folder, not a regular file or read-only, when its folder does not exist or takes no new
    /// file, when a link on the way is another user's in a sticky folder writable by all (one
    /// that is neither the user's nor the folder owner's), with the system's reason.
    explicit AtomicFile(const QString& path);
    /// Removes the temporary file unless it was committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// The temporary file, for a library that writes it by its name.
    const QString& temporaryPath() const { return temporary_; }
    /// The file that commit() replaces: the given path with its links followed.
    const QString& targetPath() const { return target_; }

    /// Appends bytes to the temporary file; throws Error with the system's reason.
    void write(const char* data, std::size_t size);
    /// Flushes the temporary file to the disk, gives it the target's permissions (a new file
    /// those a newly created file gets) and puts it in the target's place; throws Error.
    void commit();

    /// An error about this target: cannotWriteText with the path as it was given.
    Error error(const QString& reason) const;

private:
    void create();

    QString shown_;     // the path as given, for messages
    QString target_;    // links followed
    QString folder_;    // the target's folder
    QString temporary_; // beside the target
    int fd_ = -1;
    bool exists_ = false; // whether the target existed: then its mode and owner are kept
    unsigned mode_ = 0;
    long long owner_ = -1, group_ = -1;
    bool committed_ = false;
};

} // namespace vortane

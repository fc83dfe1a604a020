// Checks a reader makes before it opens a file by name.
#pragma once

#include <QString>

namespace vortane {

/// Throws Error unless the path names a regular file (links followed): a folder "is a folder";
/// a named pipe, a socket or a device "is not a regular file" (reading one could wait forever
/// or never end). A path that names nothing passes: opening it says so.
void checkRegularFile(const QString& path);

/// The message for a path whose file mode (st_mode) is not a regular file's.
QString notRegularFileMessage(const QString& path, unsigned mode);

} // namespace vortane

// Internal to the workbook readers: the XML parser's reason for refusing a part, in the
// interface language like the message around it.
#pragma once

#include <QString>

namespace vortane::workbook {

/// Expat's text for an error code (XML_Error), translated where the catalog has it.
QString xmlErrorText(int code);

} // namespace vortane::workbook

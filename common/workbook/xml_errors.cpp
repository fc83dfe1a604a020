#include "common/workbook/xml_errors.h"

#include <QCoreApplication>

#include <expat.h>

namespace vortane::workbook {

namespace {

// Expat's own words for what a damaged part can hold, as its XML_ErrorString gives them: the
// catalog translates them under these texts (the parser's own states and its programming errors
// never reach a user and stay as they are). The longest are split over lines, not missing a comma.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
[[maybe_unused]] constexpr const char* parserTexts[] = {
    QT_TRANSLATE_NOOP("XmlParser", "out of memory"),
    QT_TRANSLATE_NOOP("XmlParser", "syntax error"),
    QT_TRANSLATE_NOOP("XmlParser", "no element found"),
    QT_TRANSLATE_NOOP("XmlParser", "not well-formed (invalid token)"),
    QT_TRANSLATE_NOOP("XmlParser", "unclosed token"),
    QT_TRANSLATE_NOOP("XmlParser", "partial character"),
    QT_TRANSLATE_NOOP("XmlParser", "mismatched tag"),
    QT_TRANSLATE_NOOP("XmlParser", "duplicate attribute"),
    QT_TRANSLATE_NOOP("XmlParser", "junk after document element"),
    QT_TRANSLATE_NOOP("XmlParser", "illegal parameter entity reference"),
    QT_TRANSLATE_NOOP("XmlParser", "undefined entity"),
    QT_TRANSLATE_NOOP("XmlParser", "recursive entity reference"),
    QT_TRANSLATE_NOOP("XmlParser", "reference to invalid character number"),
    QT_TRANSLATE_NOOP("XmlParser", "reference to binary entity"),
    QT_TRANSLATE_NOOP("XmlParser", "reference to external entity in attribute"),
    QT_TRANSLATE_NOOP("XmlParser", "XML or text declaration not at start of entity"),
    QT_TRANSLATE_NOOP("XmlParser", "unknown encoding"),
    QT_TRANSLATE_NOOP("XmlParser", "encoding specified in XML declaration is incorrect"),
    QT_TRANSLATE_NOOP("XmlParser", "unclosed CDATA section"),
    QT_TRANSLATE_NOOP("XmlParser", "unbound prefix"),
    QT_TRANSLATE_NOOP("XmlParser", "must not undeclare prefix"),
    QT_TRANSLATE_NOOP("XmlParser", "XML declaration not well-formed"),
    QT_TRANSLATE_NOOP("XmlParser", "text declaration not well-formed"),
    QT_TRANSLATE_NOOP("XmlParser", "illegal character(s) in public id"),
    QT_TRANSLATE_NOOP("XmlParser", "parsing aborted"),
    QT_TRANSLATE_NOOP("XmlParser",
                      "reserved prefix (xml) must not be undeclared or bound to another namespace "
                      "name"),
    QT_TRANSLATE_NOOP("XmlParser",
                      "reserved prefix (xmlns) must not be declared or undeclared"),
    QT_TRANSLATE_NOOP("XmlParser",
                      "prefix must not be bound to one of the reserved namespace names"),
    QT_TRANSLATE_NOOP("XmlParser",
                      "limit on input amplification factor (from DTD and entities) breached"),
};
// NOLINTEND(bugprone-suspicious-missing-comma)

} // namespace

QString xmlErrorText(int code) {
    const XML_LChar* text = XML_ErrorString(static_cast<XML_Error>(code));
    if (!text)
        return QString::number(code);
    return QCoreApplication::translate("XmlParser", text);
}

} // namespace vortane::workbook

// The Windows code pages of the suite's old text files: a file without a byte-order mark that is
// not UTF-8 was written by the Windows programs in the code page of the user's language.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vortane {

/// The Windows code pages the readers know.
enum class CodePage { Windows1251 = 1251, Windows1252 = 1252 };

/// The code page of the language a locale name names ("ru_RU.UTF-8", "uk", "Russian_Russia.1251"):
/// 1251 for Russian, Ukrainian, Belarusian, Bulgarian and Serbian, 1252 for any other language;
/// nothing for a name without a language ("", "C", "POSIX", "C.UTF-8").
std::optional<CodePage> codePageOfLocaleName(std::string_view name);

/// The code page of the user's language: the first of LC_ALL, LC_MESSAGES, LC_CTYPE and LANG
/// that names a language, else the language of QLocale::system().
CodePage userCodePage();

/// The character a byte stands for in the code page (bytes the code page leaves undefined stand
/// for the control character of the same number, as Windows reads them).
char16_t codePageCharacter(CodePage page, unsigned char byte);

/// Appends the UTF-8 form of text in the code page.
void appendCodePageAsUtf8(std::string& utf8, std::string_view bytes, CodePage page);

} // namespace vortane

// Internal to the workbook layer: where well-formed UTF-8 runs in a cell's text, which both
// writers need to tell the bytes they pass on from those they replace.
#pragma once

#include <cstddef>
#include <string_view>

namespace vortane::workbook {

/// The length of the UTF-8 sequence at i when it is a well-formed one (shortest form, no
/// surrogate, at most U+10FFFF), 0 otherwise.
inline std::size_t utf8SequenceAt(std::string_view text, std::size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t n;
    unsigned char low = 0x80, high = 0xBF;
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF)
        n = 2;
    else if (b >= 0xE0 && b <= 0xEF)
        n = 3, low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
    else if (b >= 0xF0 && b <= 0xF4)
        n = 4, low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
    else
        return 0;
    if (i + n > text.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
            return 0;
    }
    return n;
}

} // namespace vortane::workbook

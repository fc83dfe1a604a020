// table_floor: the least a program must do to print the benchmark data base as `vortane table`
// prints it: read the file in one piece, split its lines, place the cell list (a number goes
// below the previous cell, any other line starts the next column), and print every row, its
// cells split by TAB, from one large buffer written in large blocks. It knows only what the
// data of bench/make_tables.py holds (numbers of one decimal mark, headers without tabs or line
// breaks); bench/printing.py checks that its output is byte for byte that of the command.
//   table_floor FILE.vsdb
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isNumber(std::string_view s) {
    std::size_t i = s.empty() || (s[0] != '-' && s[0] != '+') ? 0 : 1;
    bool digits = false, mark = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if ((c == ',' || c == '.') && !mark)
            mark = true;
        else
            return false;
    }
    return digits;
}

bool writeAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: table_floor FILE.vsdb\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<char> file(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < file.size()) {
        const ssize_t n = ::read(fd, file.data() + got, file.size() - got);
        if (n <= 0)
            return 1;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);

    std::vector<std::vector<std::string_view>> columns;
    std::size_t declaredColumns = 0, declaredRows = 0, line = 0;
    const char* p = file.data();
    const char* const end = p + file.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        if (!eol)
            eol = end;
        std::string_view text(p, std::size_t(eol - p));
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        p = eol + 1;
        if (line == 0)
            std::from_chars(text.data(), text.data() + text.size(), declaredColumns);
        else if (line == 1)
            std::from_chars(text.data(), text.data() + text.size(), declaredRows);
        else if (columns.empty() || !isNumber(text))
            columns.push_back({text});
        else
            columns.back().push_back(text);
        ++line;
    }
    const std::size_t width = std::max(declaredColumns, columns.size());
    std::size_t rows = declaredRows;
    for (const auto& c : columns)
        rows = std::max(rows, c.size());
    columns.resize(width);

    constexpr std::size_t block = std::size_t{1} << 22;
    std::vector<char> out(block + (std::size_t{1} << 16));
    char* o = out.data();
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < width; ++c) {
            const std::string_view cell =
                r < columns[c].size() ? columns[c][r] : std::string_view();
            std::memcpy(o, cell.data(), cell.size());
            o += cell.size();
            *o++ = c + 1 < width ? '\t' : '\n';
        }
        if (o - out.data() >= static_cast<std::ptrdiff_t>(block)) {
            if (!writeAll(out.data(), std::size_t(o - out.data())))
                return 1;
            o = out.data();
        }
    }
    return writeAll(out.data(), std::size_t(o - out.data())) ? 0 : 1;
}

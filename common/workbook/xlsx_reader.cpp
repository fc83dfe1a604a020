// The .xlsx reader: a zip of XML parts. The parts are parsed as they are inflated, chunk by chunk,
// so a sheet of a million rows never stands in memory as text or as a tree.
#include "common/workbook/workbook_readers.h"

#include "common/cancellation.h"
#include "common/number_text.h"
#include "common/vortane_error.h"
#include "common/workbook/cell_text.h"
#include "common/workbook/format_damage.h"
#include "common/workbook/xml_errors.h"
#include "common/workbook/zip_inflater.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vortane::workbook {

namespace {

// Entries smaller than this are inflated by the parsing thread itself: a thread costs more
// than it saves on them.

Error damaged(const QString& path, const QString& why) {
    return Error(QCoreApplication::translate("Workbook", "The workbook \"%1\" is damaged: %2")
                     .arg(shownName(path), why));
}

QString fromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// ---------------------------------------------------------------------------------------------
// The zip archive

// More entries than any workbook holds (a sheet brings a handful): the archive's directory is
// refused by its declared count before the zip library allocates a record for each entry.
constexpr std::uint64_t kMaxZipEntries = 100000;

std::uint64_t littleEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// The entry count the archive's end record declares (the zip64 one where it has one); 0 when
// no end record is found (the zip library then says what is wrong).
std::uint64_t declaredEntries(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const qint64 size = file.size();
    const qint64 tail = std::min<qint64>(size, 22 + 65535 + 20);
    if (!file.seek(size - tail))
        return 0;
    const QByteArray bytes = file.read(tail);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype at = bytes.size() - 22; at >= 0; --at) {
        if (std::memcmp(b + at, "PK\x05\x06", 4) != 0)
            continue;
        std::uint64_t count = littleEndian(b + at + 10, 2);
        if (count == 0xFFFF && at >= 20 && std::memcmp(b + at - 20, "PK\x06\x07", 4) == 0) {
            // The zip64 locator names the zip64 end record, which holds the real count.
            const auto where = static_cast<qint64>(littleEndian(b + at - 20 + 8, 8));
            if (where >= 0 && where + 40 <= size && file.seek(where)) {
                const QByteArray record = file.read(40);
                const auto* r = reinterpret_cast<const unsigned char*>(record.constData());
                if (record.size() == 40 && std::memcmp(r, "PK\x06\x06", 4) == 0)
                    count = littleEndian(r + 32, 8);
            }
        }
        return count;
    }
    return 0;
}

class Zip {
public:
    explicit Zip(const QString& path) : path_(path) {
        const std::uint64_t entries = declaredEntries(path);
        if (entries > kMaxZipEntries)
            throw damaged(path, QCoreApplication::translate(
                                    "Workbook", "its zip directory declares %1 entries, more than "
                                                "a workbook holds (at most %2 are read)")
                                    .arg(entries)
                                    .arg(kMaxZipEntries));
        int code = 0;
        archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
        if (archive_) {
            try {
                checkNames();
            } catch (...) {
                // A constructor that throws runs no destructor: the archive and its file are
                // closed here, or every refused workbook would keep them.
                zip_discard(archive_);
                throw;
            }
            return;
        }
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        switch (code) {
        case ZIP_ER_NOZIP:
            throw damaged(path, QCoreApplication::translate(
                                    "Workbook", "it is truncated or not a complete zip archive"));
        case ZIP_ER_INCONS:
        case ZIP_ER_COMPNOTSUPP:
        case ZIP_ER_ENCRNOTSUPP:
            throw damaged(path, reason);
        case ZIP_ER_MEMORY:
            throw Error(QCoreApplication::translate("Workbook",
                                                    "Not enough memory to open the workbook \"%1\"")
                            .arg(shownName(path)));
        default:
            throw Error(
                QCoreApplication::translate("Workbook", "Cannot read the workbook \"%1\": %2")
                    .arg(shownName(path), reason));
        }
    }
    ~Zip() { zip_discard(archive_); }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    zip_t* get() const { return archive_; }
    const QString& path() const { return path_; }

    /// Opens an entry for reading; refuses the packing methods spreadsheet programs never
    /// write (bzip2, LZMA, zstd and the like pack filler a million to one).
    zip_file_t* open(zip_int64_t index, const std::string& partName) const {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
            (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method != ZIP_CM_STORE &&
            st.comp_method != ZIP_CM_DEFLATE)
            throw damaged(path_,
                          QCoreApplication::translate("Workbook",
                                                      "its part %1 is packed with %2, which "
                                                      "spreadsheet programs do not write (they "
                                                      "store or deflate)")
                              .arg(QString::fromUtf8(partName.data(),
                                                     static_cast<qsizetype>(partName.size())),
                                   methodName(st.comp_method)));
        return zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    }

    /// Index of a part by its name; part names are case-insensitive in these packages.
    zip_int64_t find(const std::string& name) const {
        zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
        if (index < 0)
            index = zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE);
        return index;
    }

    /// Uncompressed size of an entry, 0 when unknown.
    std::uint64_t size(zip_int64_t index) const {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
            (st.valid & ZIP_STAT_SIZE))
            return st.size;
        return 0;
    }

    /// Uncompressed size of all entries but one.
    std::uint64_t sizeOfOthers(zip_int64_t except) const {
        std::uint64_t total = 0;
        const zip_int64_t count = zip_get_num_entries(archive_, 0);
        for (zip_int64_t i = 0; i < count; ++i)
            if (i != except)
                total += size(i);
        return total;
    }

private:
    static QString methodName(std::uint16_t method) {
        switch (method) {
        case ZIP_CM_BZIP2:
            return QStringLiteral("bzip2");
        case ZIP_CM_LZMA:
            return QStringLiteral("LZMA");
        case ZIP_CM_LZMA2:
            return QStringLiteral("LZMA2");
        case ZIP_CM_XZ:
            return QStringLiteral("xz");
        case 93: // Zstandard, named by newer zip libraries only
            return QStringLiteral("Zstandard");
        case ZIP_CM_DEFLATE64:
            return QStringLiteral("Deflate64");
        case ZIP_CM_PPMD:
            return QStringLiteral("PPMd");
        case ZIP_CM_IMPLODE:
            return QStringLiteral("implode");
        default:
            return QCoreApplication::translate("Workbook", "zip method %1").arg(method);
        }
    }

    // Two entries of one name (names are case-insensitive here) leave it open which of them
    // is the part: the file is damaged, whichever a reader would take.
    void checkNames() const {
        const zip_int64_t count = zip_get_num_entries(archive_, 0);
        std::unordered_map<std::string, zip_int64_t> seen;
        seen.reserve(static_cast<std::size_t>(std::max<zip_int64_t>(count, 0)));
        for (zip_int64_t i = 0; i < count; ++i) {
            const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0);
            if (!name)
                continue;
            std::string key(name);
            for (char& c : key)
                c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            if (!seen.emplace(std::move(key), i).second)
                throw damaged(
                    path_, QCoreApplication::translate("Workbook", "it holds two entries named %1")
                               .arg(QString::fromUtf8(name)));
        }
    }

    QString path_;
    zip_t* archive_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Streaming XML of one part

const char* localName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

bool is(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

const char* attribute(const char** atts, const char* name) {
    for (; atts && atts[0]; atts += 2)
        if (is(localName(atts[0]), name))
            return atts[1];
    return nullptr;
}

/// Receives the elements of one part. A handler never throws through the parser (a C library):
/// it records the problem with fail(), which stops the parse.
class PartHandler {
public:
    virtual ~PartHandler() = default;
    virtual void start(const char* name, const char** atts) = 0;
    virtual void end(const char* name) = 0;
    virtual void text(const char* /*s*/, int /*len*/) {}

    void fail(const QString& why) {
        if (error_.isEmpty())
            error_ = why;
        XML_StopParser(parser_, XML_FALSE);
    }
    /// Stops the parse without an error: the handler has all it needs.
    void finish() {
        finished_ = true;
        XML_StopParser(parser_, XML_FALSE);
    }
    bool finishedEarly() const { return finished_ && error_.isEmpty() && !pending_; }
    /// Keeps an exception raised inside a handler and stops the parse.
    void keep(std::exception_ptr e) {
        if (!pending_)
            pending_ = std::move(e);
        XML_StopParser(parser_, XML_FALSE);
    }
    const QString& error() const { return error_; }
    std::exception_ptr pending() const { return pending_; }
    /// The most bytes of XML the part may take for what it has given so far; past it the part
    /// is refused as padded with filler.
    virtual std::uint64_t byteAllowance() const { return std::numeric_limits<std::uint64_t>::max(); }
    /// The element name with its prefix, while start() or end() sees it.
    const char* qualifiedName = "";
    void setParser(XML_Parser parser) { parser_ = parser; }

    /// Called at every event of the parser, before the handler sees it: refuses nesting deeper
    /// than a workbook has and a single token longer than a workbook holds. False when the
    /// event is to be ignored (the parse is stopping).
    bool event(int depthChange, bool text = false) {
        if (!error_.isEmpty() || pending_)
            return false;
        const XML_Index at = XML_GetCurrentByteIndex(parser_);
        if (at >= 0) {
            // From the last event to this one lies the last token; a text the parser gives in
            // one piece costs nothing more however long it is (a cell checks its own).
            if (!lastWasText_ && static_cast<std::uint64_t>(at) > lastEvent_ + kMaxXmlToken) {
                tooLongToken();
                return false;
            }
            lastEvent_ = static_cast<std::uint64_t>(at);
            lastWasText_ = text;
        }
        depth_ += depthChange;
        if (depth_ > kMaxXmlDepth) {
            fail(QCoreApplication::translate("Workbook", "its elements nest deeper than %1 levels")
                     .arg(kMaxXmlDepth));
            return false;
        }
        return true;
    }
    /// Whether `fed` bytes given to the parser leave an unfinished token longer than a workbook
    /// holds (checked before more is fed: the parser would scan it again with every chunk).
    bool tokenTooLong(std::uint64_t fed) const { return fed > lastEvent_ + kMaxXmlToken; }
    void tooLongToken() {
        fail(QCoreApplication::translate(
                 "Workbook", "it holds a single tag, text or comment of more than %1 MB")
                 .arg(kMaxXmlToken >> 20));
    }

private:
    XML_Parser parser_ = nullptr;
    QString error_;
    std::exception_ptr pending_;
    int depth_ = 0;
    std::uint64_t lastEvent_ = 0;
    bool lastWasText_ = false;
    bool finished_ = false;
};

// The parser is a C library: nothing may unwind through it. An exception raised by a handler
// (no memory, a table too large) is kept and raised again once the parser has returned.
template <typename Call> void guarded(void* data, Call&& call) {
    auto* handler = static_cast<PartHandler*>(data);
    try {
        call(*handler);
    } catch (...) {
        handler->keep(std::current_exception());
    }
}

extern "C" {
static void onStart(void* data, const XML_Char* name, const XML_Char** atts) {
    guarded(data, [&](PartHandler& h) {
        if (h.event(1)) {
            h.qualifiedName = name;
            h.start(localName(name), atts);
        }
    });
}
static void onEnd(void* data, const XML_Char* name) {
    guarded(data, [&](PartHandler& h) {
        if (h.event(-1)) {
            h.qualifiedName = name;
            h.end(localName(name));
        }
    });
}
static void onText(void* data, const XML_Char* s, int len) {
    guarded(data, [&](PartHandler& h) {
        if (h.event(0, true))
            h.text(s, len);
    });
}
// Everything else the parser meets (declarations, comments, processing instructions): only
// counted, so that every token ends an interval of the token check.
static void onOther(void* data, const XML_Char*, int) {
    static_cast<PartHandler*>(data)->event(0);
}
static void onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    // Workbook parts never declare a document type; one that does is not to be expanded.
    static_cast<PartHandler*>(data)->fail(
        QCoreApplication::translate("Workbook", "a part declares a document type"));
}
}

/// Reports how far the reading of the parts has come, by inflated bytes.
class ProgressMeter {
public:
    ProgressMeter(const Progress& progress, std::uint64_t total)
        : progress_(progress), total_(total) {}
    void advance(std::uint64_t bytes) {
        done_ += bytes;
        if (!progress_ || total_ == 0)
            return;
        const int percent = static_cast<int>(std::min<std::uint64_t>(done_ * 100 / total_, 100));
        if (percent != last_) {
            last_ = percent;
            if (!progress_(percent))
                throw Error(
                    QCoreApplication::translate("Workbook", "Reading the workbook was cancelled"));
        }
    }
    /// The read is done, whatever of the parts it left unread.
    void complete() { advance(total_ > done_ ? total_ - done_ : 0); }

private:
    const Progress& progress_;
    std::uint64_t total_;
    std::uint64_t done_ = 0;
    int last_ = -1;
};

void watchEvents(XML_Parser p, PartHandler& handler) {
    handler.setParser(p);
    XML_SetUserData(p, &handler);
    XML_SetElementHandler(p, onStart, onEnd);
    XML_SetCharacterDataHandler(p, onText);
    XML_SetStartDoctypeDeclHandler(p, onDoctype);
    XML_SetDefaultHandlerExpand(p, onOther);
}

void parsePart(const Zip& zip, zip_int64_t index, const std::string& partName, PartHandler& handler,
               ProgressMeter* meter = nullptr) {
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip.open(index, partName), zip_fclose);
    if (!file)
        throw damaged(
            zip.path(),
            QCoreApplication::translate("Workbook", "cannot open its part %1 (%2)")
                .arg(fromUtf8(partName), QString::fromLocal8Bit(zip_strerror(zip.get()))));
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"),
                                                                   XML_ParserFree);
    if (!parser)
        throw Error(
            QCoreApplication::translate("Workbook", "Not enough memory to read the workbook"));
    XML_Parser p = parser.get();
    watchEvents(p, handler);

    // Declared after the file, so the inflating thread is gone before the file is closed.
    Inflater inflater(file.get(), zip.size(index));
    std::vector<char> chunk;
    std::string inflateError;
    std::uint64_t fed = 0;
    for (;;) {
        if (fed > handler.byteAllowance())
            throw damaged(zip.path(),
                          QCoreApplication::translate(
                              "Workbook", "its part %1 holds more than %2 MB of XML, far more than "
                                          "its cells need: it is padded with filler")
                              .arg(fromUtf8(partName))
                              .arg(fed >> 20));
        if (!inflater.next(chunk, inflateError))
            throw damaged(
                zip.path(),
                QCoreApplication::translate("Workbook", "its part %1 cannot be inflated (%2)")
                    .arg(fromUtf8(partName), QString::fromLocal8Bit(inflateError)));
        const auto n = static_cast<int>(chunk.size());
        if (handler.tokenTooLong(fed))
            handler.tooLongToken();
        fed += static_cast<std::uint64_t>(n);
        if (!handler.error().isEmpty() || XML_Parse(p, chunk.data(), n, n == 0) != XML_STATUS_OK) {
            if (handler.finishedEarly())
                return;
            if (handler.pending())
                std::rethrow_exception(handler.pending());
            if (!handler.error().isEmpty())
                throw damaged(zip.path(),
                              QStringLiteral("%1: %2").arg(fromUtf8(partName), handler.error()));
            throw damaged(zip.path(),
                          QCoreApplication::translate("Workbook", "%1, line %2: %3")
                              .arg(fromUtf8(partName))
                              .arg(XML_GetCurrentLineNumber(p))
                              .arg(xmlErrorText(XML_GetErrorCode(p))));
        }
        if (n == 0)
            break;
        if (meter)
            meter->advance(static_cast<std::uint64_t>(n));
    }
}

// ---------------------------------------------------------------------------------------------
// Package structure: relationships and the workbook part

struct Relationship {
    std::string id, type, target;
    bool external = false;
};

// More sheets, or relationships of one part, than any workbook has: the part is refused before
// it fills the memory with them.
constexpr std::size_t kMaxPackageItems = 100000;

class RelationshipsPart : public PartHandler {
public:
    std::vector<Relationship> items;
    void start(const char* name, const char** atts) override {
        if (!is(name, "Relationship"))
            return;
        if (items.size() >= kMaxPackageItems)
            return fail(
                QCoreApplication::translate("Workbook", "it holds more than %1 relationships")
                    .arg(kMaxPackageItems));
        Relationship r;
        if (const char* v = attribute(atts, "Id"))
            r.id = v;
        if (const char* v = attribute(atts, "Type"))
            r.type = v;
        if (const char* v = attribute(atts, "Target"))
            r.target = v;
        if (const char* v = attribute(atts, "TargetMode"))
            r.external = is(v, "External");
        items.push_back(std::move(r));
    }
    void end(const char*) override {}
};

struct SheetEntry {
    std::string name, relationshipId;
};

class WorkbookPart : public PartHandler {
public:
    std::vector<SheetEntry> sheets;
    bool system1904 = false;
    void start(const char* name, const char** atts) override {
        if (is(name, "workbookPr")) {
            if (const char* v = attribute(atts, "date1904"))
                system1904 = is(v, "1") || is(v, "true");
            return;
        }
        if (!is(name, "sheet"))
            return;
        if (sheets.size() >= kMaxPackageItems)
            return fail(QCoreApplication::translate("Workbook", "it holds more than %1 sheets")
                            .arg(kMaxPackageItems));
        SheetEntry s;
        if (const char* v = attribute(atts, "name"))
            s.name = v;
        if (const char* v = attribute(atts, "id"))
            s.relationshipId = v;
        sheets.push_back(std::move(s));
    }
    void end(const char*) override {}
};

std::string percentDecoded(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    auto hex = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else {
            out += s[i] == '\\' ? '/' : s[i];
        }
    }
    return out;
}

/// The zip entry name of a relationship's target: relative to the folder of the part that holds
/// the relationship, or absolute from the package root ("/xl/...").
std::string resolveTarget(const std::string& sourcePart, const std::string& target) {
    std::string t = percentDecoded(target);
    std::string joined;
    if (!t.empty() && t[0] == '/') {
        joined = t.substr(1);
    } else {
        const std::size_t slash = sourcePart.rfind('/');
        joined = (slash == std::string::npos ? std::string() : sourcePart.substr(0, slash + 1)) + t;
    }
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos <= joined.size()) {
        std::size_t next = joined.find('/', pos);
        if (next == std::string::npos)
            next = joined.size();
        std::string seg = joined.substr(pos, next - pos);
        if (seg == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(std::move(seg));
        }
        pos = next + 1;
    }
    std::string out;
    for (const std::string& seg : parts) {
        if (!out.empty())
            out += '/';
        out += seg;
    }
    return out;
}

/// The relationships part of a part: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
std::string relationshipsOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    if (slash == std::string::npos)
        return "_rels/" + part + ".rels";
    return part.substr(0, slash + 1) + "_rels/" + part.substr(slash + 1) + ".rels";
}

std::vector<Relationship> readRelationships(const Zip& zip, const std::string& part) {
    RelationshipsPart rels;
    const std::string name = relationshipsOf(part);
    const zip_int64_t index = zip.find(name);
    if (index >= 0)
        parsePart(zip, index, name, rels);
    return std::move(rels.items);
}

// ---------------------------------------------------------------------------------------------
// Shared strings

/// The shared texts that the worksheet's cells use, read after the worksheet: texts no cell
/// shows are passed over, and the part is read only as far as the last text used.
class SharedStringsPart : public PartHandler {
public:
    SharedStringsPart(const SharedTextUse& use, SharedTexts& out,
                      std::vector<std::uint32_t>& tooLong)
        : use_(use), out_(out), tooLong_(tooLong) {}
    /// How many texts the part holds, as far as it was read.
    std::uint64_t count() const { return count_; }

    void start(const char* name, const char** /*atts*/) override {
        if (is(name, "si")) {
            current_.clear();
            inItem_ = true;
            wanted_ = count_ <= use_.highest() && use_.used(static_cast<std::uint32_t>(count_));
            overflow_ = false;
        } else if (is(name, "rPh")) {
            ++phonetic_; // a reading guide above the text: not part of what the cell shows
        } else if (is(name, "t") && inItem_ && phonetic_ == 0) {
            collect_ = wanted_;
        }
    }
    void end(const char* name) override {
        if (is(name, "t")) {
            collect_ = false;
        } else if (is(name, "rPh")) {
            phonetic_ = std::max(0, phonetic_ - 1);
        } else if (is(name, "si") && inItem_) {
            inItem_ = false;
            if (wanted_) {
                decodeXmlEscapes(current_);
                if (overflow_ || tooLongForCell(current_)) {
                    tooLong_.push_back(static_cast<std::uint32_t>(out_.count()));
                    current_.clear();
                }
                out_.add(current_);
            }
            if (++count_ > use_.highest())
                finish(); // every text a cell shows is there
        }
    }
    void text(const char* s, int len) override {
        if (!collect_)
            return;
        // Past this no decoding of escapes brings a text down to what a cell holds.
        if (current_.size() + static_cast<std::size_t>(len) > 7 * kMaxCellCharacters) {
            overflow_ = true;
            collect_ = false;
            return;
        }
        current_.append(s, static_cast<std::size_t>(len));
    }

private:
    const SharedTextUse& use_;
    SharedTexts& out_;
    std::vector<std::uint32_t>& tooLong_;
    std::string current_;
    std::uint64_t count_ = 0;
    bool inItem_ = false;
    bool wanted_ = false;
    bool collect_ = false;
    bool overflow_ = false;
    int phonetic_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Styles: which cell formats show their numbers as dates

int formatId(const char* text) {
    long id = 0;
    for (const char* p = text; p && *p; ++p) {
        if (*p < '0' || *p > '9' || id > 100000)
            return -1;
        id = id * 10 + (*p - '0');
    }
    return static_cast<int>(id);
}

// The longest number format code a spreadsheet program writes (Excel's limit, in characters).
constexpr std::size_t kMaxFormatCode = 255;

std::size_t utf8Characters(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

class StylesPart : public PartHandler {
public:
    explicit StylesPart(std::vector<bool>& dateStyle) : dateStyle_(dateStyle) {}
    void start(const char* name, const char** atts) override {
        if (is(name, "numFmts")) {
            inFormats_ = true;
        } else if (is(name, "cellXfs")) {
            inCellFormats_ = true;
        } else if (inFormats_ && is(name, "numFmt")) {
            const char* id = attribute(atts, "numFmtId");
            const char* code = attribute(atts, "formatCode");
            if (id && code) {
                if (utf8Characters(code) > kMaxFormatCode)
                    return fail(QCoreApplication::translate(
                                    "Workbook", "number format %1 is %2 characters long; a "
                                                "spreadsheet program writes at most %3")
                                    .arg(QString::fromUtf8(id))
                                    .arg(utf8Characters(code))
                                    .arg(kMaxFormatCode));
                codes_[formatId(id)] = code;
                decided_.erase(formatId(id));
            }
        } else if (inCellFormats_ && is(name, "xf")) {
            // The cell formats come after the number formats they name; many name the same
            // one, which is judged once.
            const char* id = attribute(atts, "numFmtId");
            const int n = id ? formatId(id) : 0;
            auto known = decided_.find(n);
            if (known == decided_.end()) {
                const auto code = codes_.find(n);
                known = decided_
                            .emplace(n, isDateFormat(n, code == codes_.end() ? nullptr
                                                                             : &code->second))
                            .first;
            }
            dateStyle_.push_back(known->second);
        }
    }
    void end(const char* name) override {
        if (is(name, "numFmts"))
            inFormats_ = false;
        else if (is(name, "cellXfs"))
            inCellFormats_ = false;
    }

private:
    std::vector<bool>& dateStyle_;
    std::unordered_map<int, std::string> codes_;
    std::unordered_map<int, bool> decided_; // whether each format named so far shows dates
    bool inFormats_ = false;
    bool inCellFormats_ = false;
};

// ---------------------------------------------------------------------------------------------
// The worksheet

/// Parses "BC12" into a 0-based column and row; false when it is no cell reference.
bool parseCellReference(const char* ref, int& column, qsizetype& row) {
    const char* p = ref;
    long col = 0;
    while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) {
        col = col * 26 + ((*p & ~0x20) - 'A' + 1);
        if (col > kMaxSheetColumns)
            return false;
        ++p;
    }
    if (col == 0)
        return false;
    long long r = 0;
    const char* digits = p;
    while (*p >= '0' && *p <= '9') {
        r = r * 10 + (*p - '0');
        if (r > kMaxSheetRows)
            return false;
        ++p;
    }
    if (p == digits || *p != '\0' || r == 0)
        return false;
    column = static_cast<int>(col - 1);
    row = static_cast<qsizetype>(r - 1);
    return true;
}

bool parseRowNumber(const char* text, qsizetype& row) {
    long long r = 0;
    const char* p = text;
    while (*p == ' ')
        ++p;
    const char* digits = p;
    while (*p >= '0' && *p <= '9') {
        r = r * 10 + (*p - '0');
        if (r > kMaxSheetRows)
            return false;
        ++p;
    }
    if (p == digits || *p != '\0' || r == 0)
        return false;
    row = static_cast<qsizetype>(r - 1);
    return true;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() &&
           (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

/// A namespace declaration in force: the prefix ("" for the default namespace), whether it names
/// the worksheet's own namespace, and the element depth that declared it.
struct NamespaceBinding {
    std::string prefix;
    bool main = false;
    int level = 0;
};

bool isSheetNamespace(std::string_view uri) {
    return uri == "http://schemas.openxmlformats.org/spreadsheetml/2006/main" ||
           uri == "http://purl.oclc.org/ooxml/spreadsheetml/main";
}

/// What the cells met so far need of the part's bytes: past a base, each value, its text and
/// each row up to the highest one earn room; bytes beyond that are filler (blanks, empty
/// elements, styled cells without values) that no table needs.
struct CellNeeds {
    static constexpr std::uint64_t kBase = std::uint64_t(64) << 20;
    std::uint64_t values = 0;
    std::uint64_t textBytes = 0;
    qsizetype highestRow = -1;

    std::uint64_t allowance() const {
        return kBase + 256 * values + 8 * textBytes +
               64 * static_cast<std::uint64_t>(highestRow + 1);
    }
    void add(const CellNeeds& more) {
        values += more.values;
        textBytes += more.textBytes;
        highestRow = std::max(highestRow, more.highestRow);
    }
};

/// The cells of a worksheet's XML, given to a Sink (the sheet itself, or the cells of one segment).
/// A segment is a run of whole rows cut out of the sheet data: where the rows before it ended is
/// not known there, so a row or cell that counts on it asks for the sequential read instead.
template <typename Sink> class WorksheetPart : public PartHandler {
public:
    WorksheetPart(Sink& sheet, const CellFormats& formats, bool segment = false,
                  std::vector<NamespaceBinding> scope = {})
        : sheet_(sheet), formats_(formats), dates_(formats.dates),
          anyDates_(std::find(formats.dateStyle.begin(), formats.dateStyle.end(), true) !=
                    formats.dateStyle.end()),
          segment_(segment), inData_(segment), rowKnown_(!segment), rootSeen_(segment),
          bindings_(std::move(scope)) {}

    /// The namespace declarations in force where the parse stands.
    const std::vector<NamespaceBinding>& scope() const { return bindings_; }
    /// What the cells read so far need of the part's bytes.
    const CellNeeds& needs() const { return needs_; }
    std::uint64_t byteAllowance() const override { return needs_.allowance(); }

    void start(const char* name, const char** atts) override {
        ++level_;
        declare(atts);
        if (foreignFrom_ != 0)
            return;
        const bool own = (segment_ && level_ == 1) || inSheetNamespace();
        if (!rootSeen_) {
            rootSeen_ = true;
            if (!own || !is(name, "worksheet"))
                return fail(
                    QCoreApplication::translate("Workbook", "it is not a worksheet (it holds <%1>)")
                        .arg(QString::fromUtf8(qualifiedName)));
        }
        if (!own) {
            // A row or cell of another namespace is no part of the sheet, yet reading on past it
            // would give a table without it: the sheet is damaged. Other foreign elements are a
            // writer's extensions and are passed over with what they hold.
            if (inData_ && (is(name, "row") || is(name, "c")))
                return fail((is(name, "row")
                                 ? QCoreApplication::translate(
                                       "Workbook", "it holds <%1>, a row of another namespace")
                                 : QCoreApplication::translate(
                                       "Workbook", "it holds <%1>, a cell of another namespace"))
                                .arg(QString::fromUtf8(qualifiedName)));
            if (inData_)
                foreignFrom_ = level_;
            return;
        }
        startOwn(name, atts);
    }

    void end(const char* name) override {
        if (foreignFrom_ == 0)
            endOwn(name);
        else if (foreignFrom_ == level_)
            foreignFrom_ = 0;
        while (!bindings_.empty() && bindings_.back().level == level_) {
            bindings_.pop_back();
            ++scopeVersion_;
        }
        --level_;
    }

private:
    void declare(const char** atts) {
        for (const char** a = atts; a && a[0]; a += 2) {
            const char* n = a[0];
            if (std::strncmp(n, "xmlns", 5) != 0 || (n[5] != '\0' && n[5] != ':'))
                continue;
            bindings_.push_back({n[5] == ':' ? std::string(n + 6) : std::string(),
                                 isSheetNamespace(a[1]), level_});
            ++scopeVersion_;
        }
    }

    // Whether the element seen now is in the worksheet's namespace; an element of no declared
    // namespace counts as one (old writers declare none).
    bool inSheetNamespace() {
        const char* colon = std::strchr(qualifiedName, ':');
        const std::string_view prefix =
            colon ? std::string_view(qualifiedName, static_cast<std::size_t>(colon - qualifiedName))
                  : std::string_view();
        if (cachedVersion_ == scopeVersion_ && prefix == cachedPrefix_)
            return cachedOwn_;
        bool own = prefix.empty();
        for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b)
            if (b->prefix == prefix) {
                own = b->main;
                break;
            }
        cachedVersion_ = scopeVersion_;
        cachedPrefix_.assign(prefix);
        cachedOwn_ = own;
        return own;
    }

    void startOwn(const char* name, const char** atts) {
        if (!inData_) {
            if (is(name, "sheetData"))
                inData_ = true;
            return;
        }
        switch (name[0]) {
        case 'c':
            if (name[1] == '\0')
                startCell(atts);
            break;
        case 'v':
            if (name[1] == '\0' && inCell_ && !inInline_) {
                collect_ = true;
                hasValue_ = true;
            }
            break;
        case 't':
            if (name[1] == '\0' && inInline_ && phonetic_ == 0)
                collect_ = true;
            break;
        case 'i':
            if (is(name, "is") && inCell_) {
                inInline_ = true;
                hasValue_ = true;
            }
            break;
        case 'f':
            if (name[1] == '\0' && inCell_)
                hasFormula_ = true;
            break;
        case 'r':
            if (is(name, "row"))
                startRow(atts);
            else if (is(name, "rPh"))
                ++phonetic_;
            break;
        default:
            break;
        }
    }

    void endOwn(const char* name) {
        if (!inData_)
            return;
        switch (name[0]) {
        case 'c':
            if (name[1] == '\0' && inCell_)
                endCell();
            break;
        case 'v':
        case 't':
            if (name[1] == '\0')
                collect_ = false;
            break;
        case 'i':
            if (is(name, "is"))
                inInline_ = false;
            break;
        case 'r':
            if (is(name, "rPh"))
                phonetic_ = std::max(0, phonetic_ - 1);
            break;
        case 's':
            if (is(name, "sheetData"))
                inData_ = false;
            break;
        default:
            break;
        }
    }

public:
    void text(const char* s, int len) override {
        if (foreignFrom_ != 0)
            return;
        if (inCell_)
            needs_.textBytes += static_cast<std::uint64_t>(len);
        if (!collect_)
            return;
        // Past this no decoding of escapes brings the value down to what a cell holds.
        if (value_.size() + static_cast<std::size_t>(len) > 7 * kMaxCellCharacters)
            throw FormatDamage{cellTooLongReason(cellRow_, cellColumn_)};
        value_.append(s, static_cast<std::size_t>(len));
    }

private:
    enum class Kind { Number, Shared, Inline, Text, IsoDate, Boolean, ErrorValue };

    void startRow(const char** atts) {
        const char* r = attribute(atts, "r");
        if (r) {
            if (!parseRowNumber(r, row_))
                return fail(QCoreApplication::translate(
                                "Workbook", "row number \"%1\" is not a row of a worksheet")
                                .arg(QString::fromUtf8(r)));
            rowKnown_ = true;
        } else {
            if (!rowKnown_)
                return fail(QCoreApplication::translate("Workbook", "a row without its number"));
            if (row_ + 1 >= kMaxSheetRows)
                return fail(
                    QCoreApplication::translate("Workbook", "more rows than a worksheet holds"));
            ++row_;
        }
        needs_.highestRow = std::max(needs_.highestRow, row_);
        nextColumn_ = 0;
    }

    void startCell(const char** atts) {
        inCell_ = true;
        hasValue_ = false;
        hasFormula_ = false;
        collect_ = false;
        value_.clear();
        cellRow_ = std::max<qsizetype>(row_, 0);
        cellColumn_ = nextColumn_;
        kind_ = Kind::Number;
        style_ = 0;
        for (const char** a = atts; a && a[0]; a += 2) {
            const char* n = localName(a[0]);
            if (n[0] == 's' && n[1] == '\0') {
                // Looked at only where some format shows dates: most sheets have none.
                if (anyDates_)
                    style_ = static_cast<std::size_t>(std::max(formatId(a[1]), 0));
            } else if (is(n, "r")) {
                if (!parseCellReference(a[1], cellColumn_, cellRow_))
                    return fail(
                        QCoreApplication::translate(
                            "Workbook", "\"%1\" is not a cell of a worksheet (A1 to XFD1048576)")
                            .arg(QString::fromUtf8(a[1])));
            } else if (is(n, "t")) {
                const char* t = a[1];
                if (is(t, "s"))
                    kind_ = Kind::Shared;
                else if (is(t, "inlineStr"))
                    kind_ = Kind::Inline;
                else if (is(t, "str"))
                    kind_ = Kind::Text;
                else if (is(t, "d"))
                    kind_ = Kind::IsoDate;
                else if (is(t, "b"))
                    kind_ = Kind::Boolean;
                else if (is(t, "e"))
                    kind_ = Kind::ErrorValue;
            }
        }
        if (cellColumn_ >= kMaxSheetColumns)
            return fail(
                QCoreApplication::translate("Workbook", "more columns than a worksheet holds"));
        if (!rowKnown_ && !attribute(atts, "r"))
            fail(QCoreApplication::translate("Workbook", "a cell without its reference"));
    }

    void endCell() {
        inCell_ = false;
        collect_ = false;
        inInline_ = false;
        row_ = cellRow_;
        rowKnown_ = true;
        nextColumn_ = cellColumn_ + 1;
        needs_.highestRow = std::max(needs_.highestRow, cellRow_);
        if (hasValue_ || hasFormula_)
            ++needs_.values;
        if (!hasValue_) {
            // A formula without its result: whoever wrote the file left the calculation to the
            // spreadsheet program. The cell stays empty, and the user is told.
            if (hasFormula_)
                sheet_.noteUncalculatedFormula(cellRow_, cellColumn_);
            return;
        }
        switch (kind_) {
        case Kind::Number: {
            const std::string_view v = trimmed(value_);
            if (v.empty())
                break;
            if (anyDates_ && formats_.isDate(style_) && setDateCell(v))
                break;
            sheet_.setNumberCell(cellRow_, cellColumn_, v);
            break;
        }
        case Kind::IsoDate: {
            text_.clear();
            if (dates_.appendIso(text_, trimmed(value_)))
                sheet_.setCell(cellRow_, cellColumn_, text_);
            else
                sheet_.setCell(cellRow_, cellColumn_, value_);
            break;
        }
        case Kind::Shared: {
            const std::string_view v = trimmed(value_);
            std::uint64_t index = 0;
            bool ok = !v.empty() && v.size() <= 10;
            for (char ch : v) {
                if (ch < '0' || ch > '9') {
                    ok = false;
                    break;
                }
                index = index * 10 + static_cast<std::uint64_t>(ch - '0');
            }
            if (!ok || index >= std::numeric_limits<std::uint32_t>::max())
                return fail(QCoreApplication::translate(
                                "Workbook", "cell %1 refers to shared text \"%2\", which is not "
                                            "the number of a shared text")
                                .arg(cellName())
                                .arg(fromUtf8(v)));
            // The texts come once the cells are read: only those shown are kept.
            sheet_.setSharedCell(cellRow_, cellColumn_, static_cast<std::uint32_t>(index));
            break;
        }
        case Kind::Inline:
        case Kind::Text:
        case Kind::ErrorValue:
            decodeXmlEscapes(value_);
            sheet_.setCell(cellRow_, cellColumn_, value_);
            break;
        case Kind::Boolean: {
            const std::string_view v = trimmed(value_);
            if (v == "1" || v == "true")
                sheet_.setCell(cellRow_, cellColumn_, "TRUE");
            else if (v == "0" || v == "false")
                sheet_.setCell(cellRow_, cellColumn_, "FALSE");
            else
                sheet_.setCell(cellRow_, cellColumn_, v);
            break;
        }
        }
    }

    // A number in a date format: its date text, unless it names no day.
    bool setDateCell(std::string_view v) {
        double serial = 0;
        const char* end = v.data() + v.size();
        const auto [ptr, ec] = std::from_chars(v.data(), end, serial);
        if (ec != std::errc() || ptr != end)
            return false;
        text_.clear();
        if (!dates_.append(text_, serial))
            return false;
        sheet_.setCell(cellRow_, cellColumn_, text_);
        return true;
    }

    QString cellName() const { return workbook::cellName(cellRow_, cellColumn_); }

    Sink& sheet_;
    const CellFormats& formats_;
    // A copy of its own: segments are parsed on several threads at once.
    const DateTexts dates_;
    const bool anyDates_;
    const bool segment_;
    bool inData_ = false;
    bool rowKnown_ = true;
    bool rootSeen_ = false;
    std::vector<NamespaceBinding> bindings_;
    std::uint64_t scopeVersion_ = 0;
    std::uint64_t cachedVersion_ = ~std::uint64_t(0);
    std::string cachedPrefix_;
    bool cachedOwn_ = true;
    int level_ = 0;
    int foreignFrom_ = 0; // the depth of the element of another namespace being passed over
    CellNeeds needs_;
    qsizetype row_ = -1;
    int nextColumn_ = 0;
    bool inCell_ = false;
    bool inInline_ = false;
    bool collect_ = false;
    bool hasValue_ = false;
    bool hasFormula_ = false;
    int phonetic_ = 0;
    Kind kind_ = Kind::Number;
    qsizetype cellRow_ = 0;
    int cellColumn_ = 0;
    std::string value_;
    std::size_t style_ = 0;
    std::string text_;
};

// ---------------------------------------------------------------------------------------------
// The worksheet, in parallel: the sheet data is cut into runs of whole rows that several parsers
// read at once; their cells are handed to the sheet in the file's order, so the table is the one
// the sequential read builds. Whatever does not fit the cut (odd encodings, rows without numbers,
// damage) makes this read give up, and the sequential read takes over.

/// The cells of one segment, in the order met.
struct SegmentCells {
    static constexpr std::size_t kShared = ~std::size_t(0); // `begin` is a shared text number
    struct Cell {
        qsizetype row;
        int column;
        std::size_t begin, size;
    };
    std::vector<Cell> cells;
    std::string bytes;
    std::string scratch;
    bool ok = false;
    CellNeeds needs;

    void setCell(qsizetype row, int column, std::string_view utf8) {
        if (utf8.empty())
            return;
        cells.push_back({row, column, bytes.size(), utf8.size()});
        bytes.append(utf8);
    }
    void setSharedCell(qsizetype row, int column, std::uint32_t index) {
        cells.push_back({row, column, index, kShared});
    }
    void setNumberCell(qsizetype row, int column, std::string_view text) {
        scratch.clear();
        formatNumber(scratch, text);
        setCell(row, column, scratch);
    }
    void noteUncalculatedFormula(qsizetype row, int column) {
        notes.noteUncalculatedFormulas(row, column);
    }
    ReadNotes notes;
};

bool parseSegment(const std::string& text, const CellFormats& formats,
                  const std::vector<NamespaceBinding>& scope, SegmentCells& out) {
    WorksheetPart<SegmentCells> handler(out, formats, true, scope);
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"),
                                                                   XML_ParserFree);
    if (!parser)
        return false;
    XML_Parser p = parser.get();
    watchEvents(p, handler);
    const bool parsed =
        XML_Parse(p, "<_>", 3, XML_FALSE) == XML_STATUS_OK &&
        XML_Parse(p, text.data(), static_cast<int>(text.size()), XML_FALSE) == XML_STATUS_OK &&
        XML_Parse(p, "</_>", 4, XML_TRUE) == XML_STATUS_OK;
    out.needs = handler.needs();
    return parsed && !handler.pending() && handler.error().isEmpty();
}

/// Parses segments on worker threads (none: on the reading thread as they come); results come
/// back in the order the segments went in.
class SegmentPool {
public:
    SegmentPool(unsigned workers, const CellFormats& formats,
                std::vector<NamespaceBinding> scope)
        : formats_(formats), scope_(std::move(scope)), cancel_(currentCancelFlag()) {
        for (unsigned i = 0; i < workers; ++i)
            threads_.emplace_back([this] { work(); });
    }
    ~SegmentPool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }
    SegmentPool(const SegmentPool&) = delete;
    SegmentPool& operator=(const SegmentPool&) = delete;

    void submit(std::string segment) {
        if (threads_.empty()) {
            auto result = std::make_unique<SegmentCells>();
            result->ok = parseSegment(segment, formats_, scope_, *result);
            done_.emplace(submitted_++, std::move(result));
            return;
        }
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back({submitted_++, std::move(segment)});
        }
        changed_.notify_all();
    }
    std::size_t inFlight() const { return submitted_ - taken_; }

    /// The cells of the oldest segment not yet taken, waiting for them when needed.
    std::unique_ptr<SegmentCells> next() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return done_.count(taken_) != 0; });
        auto it = done_.find(taken_);
        std::unique_ptr<SegmentCells> result = std::move(it->second);
        done_.erase(it);
        ++taken_;
        return result;
    }

private:
    struct Job {
        std::size_t sequence;
        std::string text;
    };

    void work() {
        const CancelScope scope(cancel_);
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_)
                    return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            auto result = std::make_unique<SegmentCells>();
            try {
                // A stopped read takes no more work: the reading thread sees the flag itself.
                result->ok = !cancelRequested() && parseSegment(job.text, formats_, scope_, *result);
            } catch (...) {
                result->ok = false; // no memory, say: the sequential read meets it again
            }
            {
                std::lock_guard lock(mutex_);
                done_.emplace(job.sequence, std::move(result));
            }
            changed_.notify_all();
        }
    }

    const CellFormats& formats_;
    const std::vector<NamespaceBinding> scope_; // the declarations in force at the sheet data
    const std::atomic<bool>* cancel_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::map<std::size_t, std::unique_ptr<SegmentCells>> done_;
    std::size_t submitted_ = 0; // touched by the reading thread only
    std::size_t taken_ = 0;     // likewise
    bool stop_ = false;
    std::vector<std::thread> threads_; // last: they start once the rest exists
};

/// Finds the start tag of the sheet data: its end offset and the element prefix ("x:" or "").
bool findSheetDataStart(const std::string& buffer, std::size_t& headEnd, std::string& prefix) {
    std::size_t pos = 0;
    while ((pos = buffer.find("sheetData", pos)) != std::string::npos) {
        std::size_t open = pos;
        while (open > 0 && buffer[open - 1] != '<' && buffer[open - 1] != '>' &&
               buffer[open - 1] != ' ' && pos - open < 64)
            --open;
        if (open > 0 && buffer[open - 1] == '<' && (open == pos || buffer[pos - 1] == ':')) {
            const std::size_t close = buffer.find('>', pos);
            if (close == std::string::npos)
                return false; // not all of it here yet
            if (buffer[close - 1] == '/')
                return false; // an empty sheet: nothing to share out
            prefix = buffer.substr(open, pos - open);
            headEnd = close + 1;
            return true;
        }
        pos += 9;
    }
    return false;
}

/// True when the part's text is UTF-8 (the cut works on its bytes), judged by its declaration.
bool declaredUtf8(const std::string& head) {
    if (head.size() >= 2 && (static_cast<unsigned char>(head[0]) >= 0xFE))
        return false; // a UTF-16 mark
    const std::size_t declEnd = head.find("?>");
    if (head.rfind("<?xml", 8) == std::string::npos || declEnd == std::string::npos)
        return true;
    const std::string decl = head.substr(0, declEnd);
    const std::size_t enc = decl.find("encoding");
    if (enc == std::string::npos)
        return true;
    const std::size_t quote = decl.find_first_of("\"'", enc);
    if (quote == std::string::npos)
        return false;
    const std::size_t endQuote = decl.find(decl[quote], quote + 1);
    if (endQuote == std::string::npos)
        return false;
    QString name = QString::fromLatin1(decl.substr(quote + 1, endQuote - quote - 1)).toLower();
    name.remove(u'-');
    return name == "utf8";
}

// The parsers to keep at work: all cores but the one cutting and merging, up to four; 0 when
// there is one core only.
unsigned worksheetWorkers(unsigned workers) {
    if (workers != 0)
        return workers;
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores < 2)
        return 0;
    return std::min(cores - 1, 4u);
}

// Inflates the part into the buffer up to the start tag of the sheet data (its end offset and
// the element prefix); false when the part does not fit the cut.
bool readSheetHead(Inflater& inflater, std::string& buffer, ProgressMeter& meter,
                   std::size_t& headEnd, std::string& prefix) {
    std::vector<char> chunk;
    std::string inflateError;
    for (;;) {
        if (findSheetDataStart(buffer, headEnd, prefix))
            break;
        if (buffer.size() > (std::size_t(16) << 20))
            return false;
        if (!inflater.next(chunk, inflateError) || chunk.empty())
            return false;
        meter.advance(chunk.size());
        buffer.append(chunk.data(), chunk.size());
    }
    return declaredUtf8(buffer);
}

// Hands the cells of the pool's oldest segment to the sheet, waiting for it; false when the
// segment did not parse alone.
bool mergeNextSegment(SegmentPool& pool, SheetBuilder& sheet, CellNeeds& needs) {
    const std::unique_ptr<SegmentCells> cells = pool.next();
    throwIfCancelled();
    if (!cells->ok)
        return false;
    needs.add(cells->needs);
    for (const SegmentCells::Cell& c : cells->cells) {
        if (c.size == SegmentCells::kShared)
            sheet.setSharedCell(c.row, c.column, static_cast<std::uint32_t>(c.begin));
        else
            sheet.setCell(c.row, c.column, std::string_view(cells->bytes).substr(c.begin, c.size));
    }
    sheet.notes().add(cells->notes);
    return true;
}

bool readWorksheetInParallel(const Zip& zip, zip_int64_t index, const std::string& partName,
                             const CellFormats& formats, SheetBuilder& sheet,
                             ProgressMeter& meter) {
    const ParallelSettings& settings = parallelSettings();
    (void)decimalSeparator(); // settled here, before the workers format numbers with it
    const unsigned workers = worksheetWorkers(settings.workers);
    if (workers == 0)
        return false;
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip.open(index, partName), zip_fclose);
    if (!file)
        return false;
    Inflater inflater(file.get(), zip.size(index));
    std::string buffer;
    const std::size_t segmentBytes = std::max<std::size_t>(settings.segmentBytes, 1);

    // The part up to the start tag of the sheet data, checked by a parser of its own that later
    // also reads what follows the sheet data: together they are the part without its rows.
    std::size_t headEnd = 0;
    std::string prefix;
    if (!readSheetHead(inflater, buffer, meter, headEnd, prefix))
        return false;
    SegmentCells none;
    WorksheetPart<SegmentCells> frame(none, formats);
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> frameParser(XML_ParserCreate("UTF-8"),
                                                                        XML_ParserFree);
    if (!frameParser)
        return false;
    XML_Parser fp = frameParser.get();
    watchEvents(fp, frame);
    if (XML_Parse(fp, buffer.data(), static_cast<int>(headEnd), XML_FALSE) != XML_STATUS_OK)
        return false;
    buffer.erase(0, headEnd);

    const std::string rowEnd = "</" + prefix + "row>";
    std::size_t unsearched = 0; // where the search for the last row's end goes on
    const std::string dataEnd = "</" + prefix + "sheetData>";
    SegmentPool pool(settings.threads ? workers : 0, formats, frame.scope());
    // Bytes handed out to segments, weighed against what their cells need: a sheet padded
    // with filler goes to the sequential read, which refuses it by name.
    CellNeeds needs;
    std::uint64_t cutBytes = headEnd;
    std::vector<char> chunk;
    std::string inflateError;
    for (;;) {
        if (!inflater.next(chunk, inflateError))
            return false;
        if (chunk.empty())
            break;
        meter.advance(chunk.size());
        buffer.append(chunk.data(), chunk.size());
        if (buffer.size() < segmentBytes)
            continue;
        // Only what came since the last look can hold a row's end not seen yet.
        const std::size_t found = std::string_view(buffer).substr(unsearched).rfind(rowEnd);
        const std::size_t overlap = rowEnd.size() - 1;
        if (found == std::string_view::npos) {
            if (buffer.size() > 8 * segmentBytes + (std::size_t(1) << 20))
                return false; // rows that end otherwise than expected
            unsearched = buffer.size() > overlap ? buffer.size() - overlap : 0;
            continue;
        }
        const std::size_t cut = unsearched + found + rowEnd.size();
        cutBytes += cut;
        pool.submit(buffer.substr(0, cut));
        buffer.erase(0, cut);
        unsearched = buffer.size() > overlap ? buffer.size() - overlap : 0;
        while (pool.inFlight() >= std::size_t{2} * std::max(workers, 1u))
            if (!mergeNextSegment(pool, sheet, needs))
                return false;
        // Segments still in flight are not weighed yet: at most so many, of so much each.
        const std::uint64_t inFlight =
            std::uint64_t{2} * std::max(workers, 1u) * (8 * segmentBytes + (std::size_t(2) << 20));
        if (cutBytes > needs.allowance() + inFlight)
            return false;
    }
    const std::size_t end = buffer.rfind(dataEnd);
    if (end == std::string::npos)
        return false;
    pool.submit(buffer.substr(0, end));
    if (XML_Parse(fp, buffer.data() + end, static_cast<int>(buffer.size() - end), XML_TRUE) !=
            XML_STATUS_OK ||
        frame.pending() || !frame.error().isEmpty())
        return false;
    while (pool.inFlight() > 0)
        if (!mergeNextSegment(pool, sheet, needs))
            return false;
    ++sheetsReadInParallel();
    return true;
}

const Relationship* findById(const std::vector<Relationship>& rels, const std::string& id) {
    for (const Relationship& r : rels)
        if (r.id == id)
            return &r;
    return nullptr;
}

const Relationship* findByType(const std::vector<Relationship>& rels, std::string_view typeTail) {
    for (const Relationship& r : rels)
        if (!r.external && endsWith(r.type, typeTail))
            return &r;
    return nullptr;
}

} // namespace

ParallelSettings& parallelSettings() {
    static ParallelSettings settings;
    return settings;
}

std::atomic<std::size_t>& sheetsReadInParallel() {
    static std::atomic<std::size_t> count{0};
    return count;
}

namespace {

// The workbook part, named by the package's root relationships; old writers are found by the
// usual name. Throws for a binary workbook and a package without one.
std::string findWorkbookPart(const Zip& zip, const QString& path) {
    std::string workbookPart;
    const std::vector<Relationship> root = readRelationships(zip, "");
    if (const Relationship* doc = findByType(root, "/officeDocument"))
        workbookPart = resolveTarget("", doc->target);
    if (workbookPart.empty() || zip.find(workbookPart) < 0)
        workbookPart = "xl/workbook.xml";
    if (endsWith(workbookPart, ".bin"))
        throw Error(QCoreApplication::translate(
                        "Workbook",
                        "The workbook \"%1\" is a binary workbook (.xlsb), which cannot be read; "
                        "save it as .xlsx")
                        .arg(shownName(path)));
    if (zip.find(workbookPart) < 0)
        throw Error(
            QCoreApplication::translate(
                "Workbook", "\"%1\" is a zip archive but not a workbook: it holds no worksheet")
                .arg(shownName(path)));
    return workbookPart;
}

// The first worksheet in the workbook's order, whatever sheet was active when it was saved;
// chart sheets and dialog sheets are not worksheets. Empty when there is none.
std::string firstWorksheetPart(const WorkbookPart& workbook, const std::vector<Relationship>& rels,
                               const std::string& workbookPart) {
    for (const SheetEntry& s : workbook.sheets) {
        const Relationship* r = findById(rels, s.relationshipId);
        if (!r || r->external)
            continue;
        const bool worksheet =
            endsWith(r->type, "/worksheet") ||
            (r->type.empty() && r->target.find("worksheets/") != std::string::npos);
        if (worksheet)
            return resolveTarget(workbookPart, r->target);
    }
    return {};
}

// The workbook's part of the relationship type, or the part of the usual name: its name and
// index (-1 when the package holds neither).
zip_int64_t relatedPart(const Zip& zip, const std::vector<Relationship>& rels,
                        const std::string& workbookPart, std::string_view typeTail,
                        const char* usualName, std::string& part) {
    part.clear();
    if (const Relationship* r = findByType(rels, typeTail))
        part = resolveTarget(workbookPart, r->target);
    zip_int64_t index = part.empty() ? -1 : zip.find(part);
    if (index < 0) {
        part = usualName;
        index = zip.find(part);
    }
    return index;
}

// The shared texts, read after the cells: a workbook may hold millions of texts that no cell
// shows, and a text shown by many cells is held once.
void readSharedTexts(const Zip& zip, zip_int64_t sharedIndex, const std::string& sharedPart,
                     SheetBuilder& sheet, ProgressMeter& meter) {
    const QString& path = zip.path();
    const SharedTextUse& use = sheet.sharedTextUse();
    if (!use.any())
        return;
    // Every text before the last one used must have room in the cells of the sheets (the
    // shortest cell that shows a shared text takes 21 bytes); more are texts no cell can show,
    // and reading through them would take as long as the part is large.
    const std::uint64_t room = zip.sizeOfOthers(sharedIndex) / 21 + 1;
    if (use.highest() >= room)
        throw damaged(
            path, QCoreApplication::translate("Workbook",
                                              "cell %1 refers to shared text \"%2\", but the "
                                              "workbook's sheets have room for at most %3 texts")
                      .arg(cellName(sheet.highestSharedRow(), sheet.highestSharedColumn()))
                      .arg(use.highest())
                      .arg(room));
    auto texts = std::make_shared<SharedTexts>();
    std::vector<std::uint32_t> tooLong;
    SharedStringsPart handler(use, *texts, tooLong);
    if (sharedIndex >= 0)
        parsePart(zip, sharedIndex, sharedPart, handler, &meter);
    if (handler.count() <= use.highest())
        throw damaged(path,
                      QCoreApplication::translate("Workbook",
                                                  "cell %1 refers to shared text \"%2\", but the "
                                                  "workbook holds %3")
                          .arg(cellName(sheet.highestSharedRow(), sheet.highestSharedColumn()))
                          .arg(use.highest())
                          .arg(handler.count()));
    sheet.resolveSharedTexts(std::move(texts), tooLong);
}

void readPackage(const QString& path, SheetBuilder& sheet, const Progress& progress) {
    Zip zip(path);
    const std::string workbookPart = findWorkbookPart(zip, path);
    WorkbookPart workbook;
    parsePart(zip, zip.find(workbookPart), workbookPart, workbook);
    const std::vector<Relationship> rels = readRelationships(zip, workbookPart);

    const std::string sheetPart = firstWorksheetPart(workbook, rels, workbookPart);
    if (sheetPart.empty())
        throw Error(
            QCoreApplication::translate("Workbook", "The workbook \"%1\" holds no worksheet")
                .arg(shownName(path)));
    const zip_int64_t sheetIndex = zip.find(sheetPart);
    if (sheetIndex < 0)
        throw damaged(path,
                      QCoreApplication::translate("Workbook", "its first worksheet (%1) is missing")
                          .arg(fromUtf8(sheetPart)));

    std::string sharedPart;
    const zip_int64_t sharedIndex =
        relatedPart(zip, rels, workbookPart, "/sharedStrings", "xl/sharedStrings.xml", sharedPart);

    // The styles say which cells show dates; a workbook without them shows none.
    CellFormats formats;
    formats.dates.setSystem1904(workbook.system1904);
    std::string stylesPart;
    const zip_int64_t stylesIndex =
        relatedPart(zip, rels, workbookPart, "/styles", "xl/styles.xml", stylesPart);
    if (stylesIndex >= 0) {
        StylesPart handler(formats.dateStyle);
        parsePart(zip, stylesIndex, stylesPart, handler);
    }

    ProgressMeter meter(progress,
                        zip.size(sheetIndex) + (sharedIndex >= 0 ? zip.size(sharedIndex) : 0));
    // Small sheets, and any sheet the parallel read gave up on (damage included: this read then
    // says exactly what and where), are read from the start in one pass.
    if (zip.size(sheetIndex) < parallelSettings().minimumBytes ||
        !readWorksheetInParallel(zip, sheetIndex, sheetPart, formats, sheet, meter)) {
        sheet = SheetBuilder();
        WorksheetPart<SheetBuilder> handler(sheet, formats);
        parsePart(zip, sheetIndex, sheetPart, handler, &meter);
    }
    readSharedTexts(zip, sharedIndex, sharedPart, sheet, meter);
    meter.complete();
}

} // namespace

void readXlsx(const QString& path, SheetBuilder& sheet, const Progress& progress) {
    try {
        readPackage(path, sheet, progress);
    } catch (const FormatDamage& damage) {
        throw damaged(path, damage.reason);
    } catch (const std::bad_alloc&) {
        throw Error(
            QCoreApplication::translate("Workbook", "Not enough memory to read the workbook \"%1\"")
                .arg(shownName(path)));
    }
}

} // namespace vortane::workbook

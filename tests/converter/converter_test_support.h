// Shared pieces of the converter's window tests: a fresh main window per test, message boxes
// that record their texts, and small file helpers.
#pragma once

#include "common/number_text.h"
#include "common/ui/message_box.h"
#include "tests/support/message_capture.h"
#include "tests/support/separator_scope.h"
#include "tests/support/write_file.h"
#include "converter/main_form.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace vortane::converter::testing {

/// The boxes the window would have shown, caught while installed, split by kind.
class RecordingBoxes {
public:
    /// Starts catching the boxes.
    void install() { capture_.emplace(); }
    /// Puts back the presenter found by install().
    void uninstall() { capture_.reset(); }
    void clear() {
        if (capture_)
            capture_->clear();
    }
    /// Texts of the boxes that are not error boxes.
    QStringList messages() const { return texts(false); }
    /// Texts of the error boxes.
    QStringList errors() const { return texts(true); }
    QStringList captions() const {
        QStringList c;
        for (const auto& m : shown())
            c << m.caption;
        return c;
    }
    std::vector<MessageKind> kinds() const {
        std::vector<MessageKind> k;
        for (const auto& m : shown())
            k.push_back(m.kind);
        return k;
    }

private:
    const std::vector<vortane::testing::ShownMessage>& shown() const {
        static const std::vector<vortane::testing::ShownMessage> none;
        return capture_ ? capture_->shown : none;
    }
    QStringList texts(bool errorBoxes) const {
        QStringList t;
        for (const auto& m : shown())
            if ((m.kind == MessageKind::Error) == errorBoxes)
                t << m.text;
        return t;
    }
    std::optional<vortane::testing::MessageCapture> capture_;
};

/// A main window in a temporary folder, its boxes recorded, the point as decimal separator.
class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        separator.emplace(u'.');
        boxes.install();
        form = std::make_unique<TForm1>();
    }
    void TearDown() override {
        form.reset();
        boxes.uninstall();
        separator.reset();
    }

    /// A path in the temporary folder.
    QString path(const QString& name) const { return dir.filePath(name); }
    /// A fixture file of the converter's tests.
    static QString fixture(const QString& name) {
        return QStringLiteral(VORTANE_TEST_DATA "/converter/") + name;
    }
    /// Writes bytes to a file in the temporary folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        return vortane::testing::writeFile(path(name), bytes);
    }
    /// The lines of a file written by the converter (CR LF after every line).
    static QStringList linesOf(const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(f.readAll());
        if (text.endsWith("\r\n"))
            text.chop(2);
        return text.split("\r\n");
    }
    /// The names of the files in the temporary folder, sorted.
    QStringList filesInDir() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    /// All cells of the window's table, column by column, with its counts first.
    QStringList tableDump() const {
        const TableStore& t = form->table();
        QStringList out{QString::number(t.columnCount()), QString::number(t.rowCount())};
        for (int c = 0; c < t.columnCount(); ++c)
            for (qsizetype r = 0; r < t.rowCount(); ++r)
                out.append(t.Cells(c, r));
        return out;
    }

    QTemporaryDir dir;
    RecordingBoxes boxes;
    std::unique_ptr<TForm1> form;
    std::optional<vortane::testing::SeparatorScope> separator;
};

} // namespace vortane::converter::testing

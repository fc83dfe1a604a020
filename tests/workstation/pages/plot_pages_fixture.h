// The plot pages driven as a user drives them, for the tests of the "Pseudo-phase portait" and
// "5 Schedules" pages: the four pages on one session without a window, or the whole main window
// (for what opening a data base does to them). The animations run on a clock that stands still,
// so each tick called directly runs exactly one step; message boxes are captured; the decimal
// separator is the comma.
#pragma once

#include "common/number_text.h"
#include "common/table_formats.h"
#include "common/table_store.h"
#include "tests/support/message_capture.h"
#include "tests/support/separator_scope.h"
#include "tests/support/window_access.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/parts/action_list.h"
#include "workstation/parts/page_animation.h"

#include <QComboBox>
#include <QPointF>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace vortane::testing {

/// A column of a test table: the header first, then the cells.
using Column = QStringList;

/// The four plot pages on one session as the main window holds them, without the window.
struct PlotPages : QWidget {
    PlotPages() {
        setFont(workstation::TForm1::designFont());
        ActionList1 = workstation::createActionList(this);
        TabSheet2 = new workstation::SchedulePage(session_, ActionList1, this);
        TabSheet3 = new workstation::PhasePage(session_, ActionList1, this);
        TabSheet4 = new workstation::PseudoPhasePage(session_, ActionList1, this);
        TabSheet5 = new workstation::FiveSchedulesPage(session_, ActionList1, this);
    }
    workstation::Session& session() { return session_; }
    /// Gives every page the size it has in a main window of this size.
    void resize(int w, int h) {
        for (workstation::PlotPage* page : std::initializer_list<workstation::PlotPage*>{
                 TabSheet2, TabSheet3, TabSheet4, TabSheet5}) {
            page->resize(w, h - 81);
            page->layOut();
        }
    }
    /// What opening a data base does to the pages: the table, the nine choosers (the five
    /// schedules' with an empty item first), the Construct buttons (through the guard).
    void load(TableStore&& table) {
        session_.replaceTable(std::move(table));
        session_.BaseLoaded = true;
        QStringList headers;
        for (int c = 0; c < session_.table().columnCount(); ++c)
            headers << session_.table().Cells(c, 0);
        const QList<QComboBox*> boxes = {
            control<QComboBox>(TabSheet2, "ComboBox1"), control<QComboBox>(TabSheet3, "ComboBox2"),
            control<QComboBox>(TabSheet4, "ComboBox3"), control<QComboBox>(TabSheet4, "ComboBox4"),
            control<QComboBox>(TabSheet5, "ComboBox5"), control<QComboBox>(TabSheet5, "ComboBox6"),
            control<QComboBox>(TabSheet5, "ComboBox7"), control<QComboBox>(TabSheet5, "ComboBox8"),
            control<QComboBox>(TabSheet5, "ComboBox9")};
        for (int i = 0; i < boxes.size(); ++i) {
            boxes[i]->clear();
            if (i >= 4)
                boxes[i]->addItem(QString());
            boxes[i]->addItems(headers);
            boxes[i]->setCurrentIndex(0);
        }
        for (QWidget* button :
             std::initializer_list<QWidget*>{control<QPushButton>(TabSheet2, "consGraph"),
                                             control<QPushButton>(TabSheet3, "Button5"),
                                             control<QPushButton>(TabSheet4, "Button6"),
                                             control<QPushButton>(TabSheet5, "Button9")})
            session_.Guard.setEnabled(button, true);
    }

    workstation::Session session_;
    workstation::ActionList ActionList1;
    workstation::SchedulePage* TabSheet2 = nullptr;
    workstation::PhasePage* TabSheet3 = nullptr;
    workstation::PseudoPhasePage* TabSheet4 = nullptr;
    workstation::FiveSchedulesPage* TabSheet5 = nullptr;
};

/// The clock of the animations in these tests: it stands still, so every tick runs one step.
inline qint64 stillClock() {
    return 0;
}

/// The pages held by Holder (PlotPages or the main window TForm1), with helpers to fill the
/// table and drive the Construct buttons.
template <class Holder> class PlotPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        separator_.emplace(u',');
        form = std::make_unique<Holder>();
        for (workstation::PageAnimation* a :
             {schedulePage(form)->animation(), phasePage(form)->animation(),
              pseudoPhasePage(form)->animation(), fiveSchedulesPage(form)->pointAnimation(),
              fiveSchedulesPage(form)->splineAnimation()})
            a->setClock(stillClock);
        form->resize(1000, 700);
    }
    void TearDown() override {
        form.reset();
        separator_.reset();
    }

    /// Opens a data base of these columns.
    void open(const std::vector<Column>& columns) {
        TableStore t;
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            for (qsizetype r = 0; r < columns[c].size(); ++r)
                t.setCell(c, static_cast<int>(r), columns[c][r]);
        if constexpr (std::is_same_v<Holder, workstation::TForm1>) {
            const QString path = dir.filePath(QStringLiteral("db%1.vsdb").arg(++opened_));
            writeDataBase(path, t);
            ASSERT_TRUE(form->openDataBase(path, vortane::TableKind::DataBase));
        } else {
            form->load(std::move(t));
        }
    }

    /// A column of numbers under a header.
    static Column numbers(const QString& header, std::initializer_list<double> values) {
        Column c{header};
        for (double v : values)
            c << QString::number(v, 'g', 17);
        return c;
    }
    /// A column of count numbers f(0), f(1), ...
    template <class F> static Column generated(const QString& header, int count, F f) {
        Column c{header};
        for (int k = 0; k < count; ++k)
            c << QString::number(f(k), 'g', 17);
        return c;
    }

    /// The points of a series.
    static std::vector<QPointF> points(const LineSeries* s) {
        std::vector<QPointF> p;
        for (std::size_t i = 0; i < s->count(); ++i)
            p.push_back(s->point(i));
        return p;
    }

    /// Whether the Construct buttons of Schedule, Phase portrait, Pseudo-phase and 5 Schedules
    /// are enabled.
    std::vector<bool> constructs() const {
        return {control<QPushButton>(schedulePage(form), "consGraph")->isEnabled(),
                control<QPushButton>(phasePage(form), "Button5")->isEnabled(),
                control<QPushButton>(pseudoPhasePage(form), "Button6")->isEnabled(),
                control<QPushButton>(fiveSchedulesPage(form), "Button9")->isEnabled()};
    }
    const std::vector<bool> allEnabled{true, true, true, true};
    const std::vector<bool> allDisabled{false, false, false, false};

    /// The texts of the message boxes shown so far.
    QStringList shown() const { return boxes.texts(); }

    QTemporaryDir dir;
    MessageCapture boxes;
    std::unique_ptr<Holder> form;

private:
    std::optional<vortane::testing::SeparatorScope> separator_;
    int opened_ = 0;
};

} // namespace vortane::testing

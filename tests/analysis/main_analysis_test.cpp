// A plot page's analysis routines on a session of its own (no main window), offscreen: the shared
// state they fill and the message boxes they show (captured through the suite's message hook).
#include "common/number_text.h"
#include "common/ui/message_box.h"
#include "tests/support/message_capture.h"
#include "tests/support/separator_scope.h"
#include "workstation/parts/action_list.h"
#include "analysis/lsm.h"
#include "analysis/spline.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/parts/session.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using vortane::MessageKind;

namespace ws = vortane::workstation;

namespace {

/// A Schedule page on a session, without the main window.
struct PageOnSession {
    ws::Session& session() { return session_; }
    bool CM(int column) { return page.CM(column); }
    bool mnk(int degree) { return page.mnk(degree); }
    bool spline() { return page.spline(); }

    // Declaration order matters: page is built last because it takes the session, the action list
    // and the host, and it is destroyed first, before the three things it was given.
    ws::Session session_;
    QWidget host;
    ws::ActionList actions = ws::createActionList(&host);
    ws::SchedulePage page{session_, actions, &host};
};

class MainAnalysisTest : public testing::Test {
protected:
    void SetUp() override {
        // The comma has to be in force before any cell is converted: it is what makes "2,5 " in
        // column 0 read as 2.5.
        separator_.emplace(u',');
        // Column 0: three numbers; 1: only a header; 2: a number, then text; 3: one number;
        // 4: numbers whose smoothing overflows.
        form = std::make_unique<PageOnSession>();
        vortane::TableStore t;
        const std::vector<QStringList> columns{{"Speed", " 1", "2,5 ", "-4"},
                                               {"Empty"},
                                               {"Bad", "1", "oops"},
                                               {"One", "7"},
                                               {"Huge", "1E308", "1E308", "-1E308"}};
        // Columns differ in length, so each is filled down to its own last row. Row 0 takes the
        // header, which is why column 0 has four cells but gives three values.
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            for (qsizetype r = 0; r < columns[c].size(); ++r)
                t.setCell(c, r, columns[c][r]);
        form->session().replaceTable(std::move(t));
    }
    // Undoes SetUp in reverse, so the page is gone before the separator scope ends.
    void TearDown() override {
        form.reset();
        separator_.reset();
    }

    vortane::testing::MessageCapture boxes;
    // Refers into boxes, so boxes must stay declared before it. The messages add up over a test,
    // hence the growing counts that the tests check.
    std::vector<vortane::testing::ShownMessage>& shown = boxes.shown;
    std::unique_ptr<PageOnSession> form;

private:
    // Optional so that the scope can begin in SetUp and end in TearDown instead of living as long
    // as the fixture.
    std::optional<vortane::testing::SeparatorScope> separator_;
};

} // namespace

TEST_F(MainAnalysisTest, CMFillsTheSharedStateSilently) {
    ASSERT_TRUE(form->CM(0));
    EXPECT_EQ(form->session().Analysis.ColumnValues, (TArray{1, 2.5, -4}));
    EXPECT_EQ(form->session().Analysis.ValueCount, 3u);
    // The largest magnitude comes from -4, so the sign is dropped. PointIndex ends one past the
    // three values, at 4.
    EXPECT_EQ(form->session().Analysis.ValueMaxAbs, 4.0);
    EXPECT_EQ(form->session().Analysis.PointIndex, 4u);
    EXPECT_TRUE(shown.empty());
}

TEST_F(MainAnalysisTest, CMShowsTheErrorBoxForAColumnWithoutNumbers) {
    EXPECT_FALSE(form->CM(1));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, MessageKind::Error);
    EXPECT_EQ(shown[0].text, "There is no number in column!");
    EXPECT_TRUE(form->session().Analysis.NoNumberFlag);
    EXPECT_TRUE(form->session().Analysis.ColumnValues.empty());
}

// The failure comes at the third cell, after "1" has already converted. The state must still hold
// the three values of column 0, so a half-read column may not reach it.
TEST_F(MainAnalysisTest, CMShowsTheConversionErrorAndKeepsThePreviousColumn) {
    ASSERT_TRUE(form->CM(0));
    EXPECT_FALSE(form->CM(2));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, MessageKind::Error);
    EXPECT_EQ(shown[0].text, "'oops' is not a valid floating point value");
    EXPECT_FALSE(form->session().Analysis.NoNumberFlag);
    EXPECT_EQ(form->session().Analysis.ValueCount, 3u);
    EXPECT_EQ(form->session().Analysis.ColumnValues.size(), 3u);
}

TEST_F(MainAnalysisTest, SmoothingTooShortAColumnIsRefusedWithAMessage) {
    ASSERT_TRUE(form->CM(0));
    EXPECT_FALSE(form->mnk(7));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, MessageKind::Error);
    EXPECT_EQ(shown[0].text, vortane::analysis::tooFewForDegreeMessage(7));
    EXPECT_TRUE(form->session().Analysis.LsmValues.empty());

    // Three values are just enough for degree 2, which has three coefficients, so the refusal
    // above leaves the state usable for a further call.
    ASSERT_TRUE(form->mnk(2));
    EXPECT_EQ(form->session().Analysis.LsmValues.size(), 3u);
    ASSERT_TRUE(form->spline());
    // Each interval between neighbouring values gets 50 sub-points: three values make two
    // intervals, hence 100.
    EXPECT_EQ(form->session().Analysis.SplinePointCount, 100u);
    // Interval 2 ends at position 2.0, on the third value. The offset from that knot is zero
    // there, so only the constant term -4 is left of the value and only the linear coefficient of
    // the slope.
    EXPECT_EQ(vortane::analysis::F3(form->session().Analysis, 2, 2.0), -4.0);
    EXPECT_EQ(vortane::analysis::F3p(form->session().Analysis, 2, 2.0),
              form->session().Analysis.Coefs[2]);

    ASSERT_TRUE(form->CM(3));
    EXPECT_FALSE(form->spline());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, vortane::analysis::tooFewForSplineMessage());
    // The refused spline of the single value leaves the earlier one in place, so the count is
    // still that of column 0.
    EXPECT_EQ(form->session().Analysis.SplinePointCount, 100u);
}

TEST_F(MainAnalysisTest, AnOverflowingSmoothingIsTheOverflowErrorInTheErrorBox) {
    // Reading the column succeeds because each value is finite by itself. Only the arithmetic goes
    // out of range: the step from 1E308 to -1E308 is -2E308, beyond the largest double of about
    // 1.797E308.
    ASSERT_TRUE(form->CM(4));
    EXPECT_FALSE(form->mnk(1));
    EXPECT_FALSE(form->spline());
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& s : shown) {
        EXPECT_EQ(s.kind, MessageKind::Error);
        EXPECT_EQ(s.text, "Floating point overflow");
    }
    EXPECT_TRUE(form->session().Analysis.LsmValues.empty());
    EXPECT_EQ(form->session().Analysis.SplinePointCount, 0u);
}

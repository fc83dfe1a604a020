// TForm1's analysis members on a window built offscreen: the shared state they fill and the
// message boxes they show (captured through the workstation's message hook).
#include "common/number_text.h"
#include "common/ui/message_box.h"
#include "workstation/analysis/lsm.h"
#include "workstation/analysis/spline.h"
#include "workstation/main_form.h"

#include <gtest/gtest.h>

#include <vector>

using vortane::MessageKind;

namespace {

// One message box as the hook receives it. The hook's middle argument is not kept, so the tests
// compare only kind and text.
struct Shown {
    MessageKind kind;
    QString text;
};

class MainAnalysisTest : public testing::Test {
protected:
    void SetUp() override {
        // The hook holds a pointer to this fixture, so TearDown must put the previous one back
        // before the fixture is gone.
        previous_ = vortane::setMessagePresenter(
            [this](MessageKind kind, const QString&, const QString& text) {
                shown.push_back({kind, text});
            });
        savedSeparator_ = vortane::decimalSeparator();
        // The separator is shared by the whole process. Set to a comma here, it makes "2,5 " read
        // as 2.5 whatever ran before.
        vortane::setDecimalSeparator(',');
        // Column 0: three numbers; 1: only a header; 2: a number, then text; 3: one number;
        // 4: numbers whose smoothing overflows.
        form = std::make_unique<TForm1>();
        form->beginTableChange();
        vortane::TableStore& t = form->table();
        // The outer index is the column and the inner one the row, with the header in row 0. The
        // spaces in " 1" and "2,5 " are deliberate: CM must still give 1 and 2.5.
        const std::vector<QStringList> columns{{"Speed", " 1", "2,5 ", "-4"},
                                               {"Empty"},
                                               {"Bad", "1", "oops"},
                                               {"One", "7"},
                                               {"Huge", "1E308", "1E308", "-1E308"}};
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            for (qsizetype r = 0; r < columns[c].size(); ++r)
                t.setCell(c, r, columns[c][r]);
        form->endTableChange();
    }
    void TearDown() override {
        // The form goes first, while the hook and the separator it worked with are still in place.
        form.reset();
        vortane::setDecimalSeparator(savedSeparator_);
        vortane::setMessagePresenter(previous_);
    }

    std::unique_ptr<TForm1> form;
    std::vector<Shown> shown;

private:
    vortane::MessagePresenter previous_;
    QChar savedSeparator_;
};

} // namespace

TEST_F(MainAnalysisTest, CMFillsTheSharedStateSilently) {
    ASSERT_TRUE(form->CM(0));
    EXPECT_EQ(form->Analysis.ColumnValues, (TArray{1, 2.5, -4}));
    EXPECT_EQ(form->Analysis.ValueCount, 3u);
    // The largest by magnitude: -4 wins over 2.5.
    EXPECT_EQ(form->Analysis.ValueMaxAbs, 4.0);
    // The numbers stand in rows 1 to 3, so 4 is the row after the last one.
    EXPECT_EQ(form->Analysis.PointIndex, 4u);
    EXPECT_TRUE(shown.empty());
}

TEST_F(MainAnalysisTest, CMShowsTheErrorBoxForAColumnWithoutNumbers) {
    EXPECT_FALSE(form->CM(1));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, MessageKind::Error);
    EXPECT_EQ(shown[0].text, "There is no number in column!");
    EXPECT_TRUE(form->Analysis.NoNumberFlag);
    EXPECT_TRUE(form->Analysis.ColumnValues.empty());
}

TEST_F(MainAnalysisTest, CMShowsTheConversionErrorAndKeepsThePreviousColumn) {
    // Fills the state that the failing call must leave alone. Column 2 holds a good "1" before
    // "oops", so a partial fill would show as a size other than 3.
    ASSERT_TRUE(form->CM(0));
    EXPECT_FALSE(form->CM(2));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, MessageKind::Error);
    EXPECT_EQ(shown[0].text, "'oops' is not a valid floating point value");
    EXPECT_FALSE(form->Analysis.NoNumberFlag);
    EXPECT_EQ(form->Analysis.ValueCount, 3u);
    EXPECT_EQ(form->Analysis.ColumnValues.size(), 3u);
}

TEST_F(MainAnalysisTest, SmoothingTooShortAColumnIsRefusedWithAMessage) {
    ASSERT_TRUE(form->CM(0));
    EXPECT_FALSE(form->mnk(7));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, MessageKind::Error);
    EXPECT_EQ(shown[0].text, vortane::analysis::tooFewForDegreeMessage(7));
    EXPECT_TRUE(form->Analysis.LsmValues.empty());

    // No new CM is needed: the refused degree left the three values loaded, and they are enough
    // for degree 2.
    ASSERT_TRUE(form->mnk(2));
    EXPECT_EQ(form->Analysis.LsmValues.size(), 3u);
    ASSERT_TRUE(form->spline());
    EXPECT_EQ(form->Analysis.SplinePointCount, 100u);
    // At x = 2 the spline must pass exactly through the third value, -4.
    EXPECT_EQ(form->F3(2, 2.0), -4.0);
    EXPECT_EQ(form->F3p(2, 2.0), form->Analysis.Coefs[2]);

    ASSERT_TRUE(form->CM(3));
    EXPECT_FALSE(form->spline());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, vortane::analysis::tooFewForSplineMessage());
    // The refused column does not wipe the spline built before: its 100 points remain.
    EXPECT_EQ(form->Analysis.SplinePointCount, 100u);
}

TEST_F(MainAnalysisTest, AnOverflowingSmoothingIsTheOverflowErrorInTheErrorBox) {
    // Each 1E308 fits a double, whose limit is about 1.8E308, so loading succeeds. Adding two of
    // them gives 2E308, which does not fit.
    ASSERT_TRUE(form->CM(4));
    EXPECT_FALSE(form->mnk(1));
    EXPECT_FALSE(form->spline());
    ASSERT_EQ(shown.size(), 2u);
    for (const Shown& s : shown) {
        EXPECT_EQ(s.kind, MessageKind::Error);
        EXPECT_EQ(s.text, "Floating point overflow");
    }
    // The form is new and nothing was computed earlier, so empty results show that neither failed
    // call stored a part of its work.
    EXPECT_TRUE(form->Analysis.LsmValues.empty());
    EXPECT_EQ(form->Analysis.SplinePointCount, 0u);
}

// Cells that show a shared text hold a reference to it, not a copy.
#include "common/table_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using vortane::SharedTexts;
using vortane::TableStore;

namespace {

std::shared_ptr<SharedTexts> texts(std::initializer_list<const char*> items) {
    auto out = std::make_shared<SharedTexts>();
    for (const char* item : items)
        out->add(item);
    return out;
}

TEST(TableStoreShared, CellsShowTheSharedTextInPlace) {
    TableStore t;
    t.setSharedTexts(texts({"first", "второй", ""}));
    t.setCellShared(0, 0, 1);
    t.setCellShared(2, 5, 0);
    t.setCell(1, 0, u"own");
    t.setCellShared(0, 3, 2);  // an empty text
    t.setCellShared(0, 4, 99); // beyond the texts: empty
    t.setCellShared(0, 1, 0);  // out of order, above the column's end
    EXPECT_EQ(t.columnCount(), 3);
    EXPECT_EQ(t.rowCount(), 6);
    EXPECT_EQ(t.Cells(0, 0), QString::fromUtf8("второй"));
    EXPECT_EQ(t.Cells(0, 1), "first");
    EXPECT_EQ(t.Cells(2, 5), "first");
    EXPECT_EQ(t.Cells(1, 0), "own");
    EXPECT_EQ(t.Cells(0, 3), "");
    EXPECT_EQ(t.Cells(0, 4), "");
    EXPECT_EQ(t.cellUtf8(0, 1).data(), t.cellUtf8(2, 5).data());
    // A copy shares the texts; an edit replaces the reference by a text of the cell's own.
    TableStore copy = t;
    copy.setCell(2, 5, u"edited");
    EXPECT_EQ(copy.Cells(2, 5), "edited");
    EXPECT_EQ(t.Cells(2, 5), "first");
    EXPECT_EQ(copy.Cells(0, 1), "first");
    t.clear();
    EXPECT_EQ(t.sharedTexts(), nullptr);
    EXPECT_EQ(t.Cells(0, 0), "");
}

TEST(TableStoreShared, TextsThatLookLikeReferencesStayTexts) {
    // Bytes that are no UTF-8 (a reader's damaged input) must not be taken for a reference.
    const std::string lookalike("\xFF\x00\x01\x00\x00\x00", 6);
    const std::string marked("\xFF\x01x", 3);
    TableStore t;
    t.setSharedTexts(texts({"zero", "one"}));
    t.setCellUtf8(0, 0, lookalike);
    t.setCellUtf8(0, 1, marked);
    t.setCellUtf8(0, 5, lookalike);
    t.setCellUtf8(0, 2, lookalike); // out of order
    EXPECT_EQ(t.cellUtf8(0, 0), lookalike);
    EXPECT_EQ(t.cellUtf8(0, 1), marked);
    EXPECT_EQ(t.cellUtf8(0, 2), lookalike);
    EXPECT_EQ(t.cellUtf8(0, 5), lookalike);
    int renumbered = 0;
    t.renumberSharedTexts([&](int, qsizetype, std::uint32_t index) {
        ++renumbered;
        return index;
    });
    EXPECT_EQ(renumbered, 0);
}

TEST(TableStoreShared, RenumberingReachesEveryReference) {
    TableStore t;
    t.setCellShared(0, 0, 10);
    t.setCellShared(0, 2, 30);
    t.setCellShared(1, 1, 20);
    t.setCellShared(0, 1, 20); // out of order
    t.setCell(1, 0, u"text");
    std::string seen;
    t.renumberSharedTexts([&](int column, qsizetype row, std::uint32_t index) {
        seen +=
            std::to_string(column) + "," + std::to_string(row) + ":" + std::to_string(index) + " ";
        return index / 10 - 1;
    });
    EXPECT_EQ(seen, "0,0:10 0,2:30 1,1:20 0,1:20 ");
    t.setSharedTexts(texts({"a", "b", "c"}));
    EXPECT_EQ(t.Cells(0, 0), "a");
    EXPECT_EQ(t.Cells(0, 1), "b");
    EXPECT_EQ(t.Cells(0, 2), "c");
    EXPECT_EQ(t.Cells(1, 1), "b");
    EXPECT_EQ(t.Cells(1, 0), "text");
}

} // namespace

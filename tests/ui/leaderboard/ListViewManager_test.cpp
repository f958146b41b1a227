// The list view on its own: the rows it shows, creates and hides for a fill, the look its new
// rows copy, and the row events.
#include "ui/leaderboard/ListViewManager.h"

#include <gtest/gtest.h>

#include "platform/ui/UiFixture.h"
#include "support/LogRecorder.h"

namespace q3d::test {
namespace {

// make() has to come before fill(), since it is what sets list. Rows past the first batch then
// appear once a test has moved the harness 0.26 s on.
struct ListViewTest : UiFixture {
    ListViewManager* list = nullptr;

    // A list with `designed` rows placed in advance, coloured by their position.
    void make(int designed) {
        ScrollRect& scroll = ui::scrollList(*root, ui::at(0, 0, 800, 1000), 0.0f);
        GameObject& content = scroll.content->gameObject();
        list = &content.addComponent<ListViewManager>();
        list->contentPanel = Handle<GameObject>(&content);
        list->scrolbar = Handle<ScrollRect>(&scroll);
        // The factory takes nothing from the row it is given except its colour, so the
        // designedColor of a new row tells which designed row served as its model.
        list->itemPrefab = [](GameObject& parent, const ListviewItem& like) -> ListviewItem& {
            return row(parent, like.designedColor);
        };
        for (int i = 0; i < designed; ++i) list->itemList.emplace_back(&row(content, colorOf(i)));
    }
    // The red part serves as a row number: row 4 gets 0.4. Row 24 gets 2.4, which is no
    // displayable red, but the tests just compare the stored value.
    static glm::vec4 colorOf(int i) { return {0.1f * static_cast<float>(i), 0.0f, 0.0f, 1.0f}; }
    static ListviewItem& row(GameObject& parent, const glm::vec4& color) {
        Image& bg = ui::image(parent, ui::at(0, 0, 780, 130), color);
        ListviewItem& item = bg.gameObject().addComponent<ListviewItem>();
        item.background = Handle<Image>(&bg);
        item.designedColor = color;
        item.rightBtn = &ui::button(bg.gameObject(), "", {}, ui::at(300, 0, 100, 100));
        return item;
    }
    // Runs one whole fill: init with the count, one addItem per row, then itemsCompleted. rowIndex
    // counts from 1 and hiddenField1 from 0, so the second row carries "2" and "id1".
    void fill(int count) {
        list->initListviewManager(count, true);
        for (int i = 0; i < count; ++i) {
            ListViewItemDesc d;
            d.rowIndex = std::to_string(i + 1);
            d.hiddenField1 = "id" + std::to_string(i);
            d.rightBtnText = "Add";
            list->addItem(d);
        }
        list->itemsCompleted();
    }
};

TEST_F(ListViewTest, DesignedRowsBeyondTheFirstBatchWaitHiddenForTheirBatch) {
    make(25);
    fill(30);
    // Of the 30 rows, 20 show at once and 10 wait. Five of those, 20 to 24, were designed and must
    // stay hidden until then; the other five are created later, taking itemList from 25 to 30.
    EXPECT_EQ(list->shownCount(), 20);
    EXPECT_EQ(list->itemList.size(), 25u);
    harness.advance(0.26);
    EXPECT_EQ(list->shownCount(), 30);
    EXPECT_EQ(list->itemList.size(), 30u);
    EXPECT_EQ(list->itemIndex, 30);
}

TEST_F(ListViewTest, NewRowsKeepTheAlternatingLookOfTheDesignedRows) {
    make(20);
    fill(24);
    harness.advance(0.26);
    ASSERT_EQ(list->itemList.size(), 24u);
    EXPECT_EQ(list->itemList[20]->designedColor, colorOf(4));  // even rows copy row 4
    EXPECT_EQ(list->itemList[21]->designedColor, colorOf(3));  // odd rows copy row 3
    EXPECT_EQ(list->itemList[22]->designedColor, colorOf(4));
}

TEST_F(ListViewTest, TooFewDesignedRowsAreReportedAndTheFillStillCompletes) {
    LogRecorder log;
    make(5);
    fill(12);
    // Five designed rows cannot cover twelve, so seven are created. No time passes before the
    // checks, so this has to happen within the fill itself.
    EXPECT_TRUE(log.contains("Make Sure that loadedItemCount <= itemList.Count"));
    EXPECT_EQ(list->shownCount(), 12);
    EXPECT_EQ(list->itemIndex, 12);
}

TEST_F(ListViewTest, RowButtonsReportTheirRowsHiddenFieldUntilTheNextFill) {
    make(20);
    fill(3);
    std::vector<std::string> clicks;
    list->OnRightBtnClick.subscribe(
        [&](const std::string& text, const std::string& id) { clicks.push_back(text + ":" + id); });
    list->itemList[1]->rightBtn->press();
    EXPECT_EQ(clicks, std::vector<std::string>{"Add:id1"});
    fill(3);  // a new fill drops the old listeners
    list->itemList[1]->rightBtn->press();
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
}  // namespace q3d::test

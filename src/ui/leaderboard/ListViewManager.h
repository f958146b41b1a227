#pragma once
// A scrolling list of rows. The first rows (loadedItemCount, 20 unless the design sets
// another value) are filled at once; with a delayed fill the rest wait in a queue and
// itemsCompleted() adds them 10 at a time every 0.25 s, so a long list appears without a
// stall. Rows are placed by the list itself at a fixed pitch, and only the rows inside the
// visible part of the list are active, so a long list costs no more to draw than a short one.
//
//   list.initListviewManager(entries.size(), true);
//   for (...) list.addItem(desc);
//   list.itemsCompleted();
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Task.h"
#include "platform/ui.h"
#include "ui/leaderboard/ListViewItemDesc.h"
#include "ui/leaderboard/ListviewItem.h"

namespace q3d {

class ListViewManager : public Component {
  public:
    // Builds a new row under the content panel in the look of `like` (an existing row).
    using RowTemplate = std::function<ListviewItem&(GameObject& contentPanel, const ListviewItem& like)>;

    static constexpr int batchSize = 10;
    static constexpr float batchSeconds = 0.25f;

    std::vector<Handle<ListviewItem>> itemList;  // the first ones placed in the design
    int itemIndex = 0;                           // the next row to fill
    std::deque<ListViewItemDesc> itemDescList;   // rows waiting for a batch
    int loadedItemCount = 20;
    int startItemsLimit = 20;
    bool isDelayUsed = false;
    // The leaderboard copies its designed rows 3 and 4 so new rows keep alternating styles;
    // other lists copy row 0.
    bool isLeaderBoard = true;
    RowTemplate itemPrefab;
    Handle<GameObject> contentPanel;
    Handle<ScrollRect> scrolbar;
    Sprite playerPlaceHolder = Sprite::circle();
    float rowPitch = 150.0f;  // row height plus the gap to the next one
    float padding = 12.0f;

    Event<std::string, std::string> OnRightBtnClick;  // button text, hiddenField1
    Event<std::string> OnLeftImageClick;              // hiddenField1

    void initListviewManager(int count, bool delayed);
    void addItem(const ListViewItemDesc& desc);
    void setData(const ListViewItemDesc& desc);
    void itemsCompleted();
    void Clear() {}
    void scrollToTop();

    // Rows the list shows now (filled ones and, before a fill, the designed ones).
    int shownCount() const;
    // Rows active now: the shown rows inside the visible part.
    int activeCount() const;

    void lateUpdate() override;

  private:
    Task fillBatches();
    ListviewItem& createRow();
    void place(ListviewItem& row) const;
    void show(ListviewItem& row, bool on);
    void cull();
    int shown_ = 0;  // rows [0, shown_) are shown; the ones after are hidden
};

}  // namespace q3d

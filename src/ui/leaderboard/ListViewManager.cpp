/*
 * Shows a list of any length with reusable rows. initListviewManager prepares the row objects,
 * addItem fills them in order or queues the data, and itemsCompleted starts the sequence that
 * empties the queue in batches. itemIndex is the shared cursor of direct and batched filling, so
 * entries keep the order in which they were added. Once a frame cull sizes the content, places the
 * rows and activates those in view.
 */
#include "ui/leaderboard/ListViewManager.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace q3d {

void ListViewManager::initListviewManager(int count, bool delayed) {
    // A fill still running belongs to the previous list.
    stopAllSequences();
    // Listeners are dropped with the old list, so a caller has to subscribe again after each init.
    OnRightBtnClick.clear();
    OnLeftImageClick.clear();
    itemDescList.clear();
    // Filling starts over at row 0 and reuses the row objects of the previous list.
    itemIndex = 0;
    isDelayUsed = delayed;
    startItemsLimit = loadedItemCount;
    // A negative count is taken as 0, which hides every row.
    count = std::max(count, 0);
    const int existing = static_cast<int>(itemList.size());
    if (existing < loadedItemCount) log::error("Make Sure that loadedItemCount <= itemList.Count");

    // An earlier, shorter list may have hidden rows, so all are shown again before the surplus is
    // hidden. With 20 rows and a count of 5, rows 5 to 19 end up hidden.
    for (const Handle<ListviewItem>& row : itemList) {
        if (row) show(*row, true);
    }
    if (existing >= count) {
        for (int i = count; i < existing; ++i) {
            if (itemList[static_cast<std::size_t>(i)]) show(*itemList[static_cast<std::size_t>(i)], false);
        }
        return;
    }
    // Never more rows than the list has entries: an empty row would show.
    const int toCreate = (delayed ? std::min(startItemsLimit, count) : count) - existing;
    // With 8 rows, a limit of 20 and 100 entries, a delayed list creates 12 rows here and an
    // undelayed one 92.
    for (int i = 0; i < toCreate; ++i) createRow();
    // Designed rows past the first batch wait hidden until the batches reach them.
    for (int i = existing - 1; toCreate < 0 && i >= startItemsLimit; --i) {
        // With 30 rows, a limit of 20 and 50 entries, toCreate is -10 and rows 29 down to 20 are
        // hidden.
        if (itemList[static_cast<std::size_t>(i)]) show(*itemList[static_cast<std::size_t>(i)], false);
    }
}

void ListViewManager::addItem(const ListViewItemDesc& desc) {
    // itemIndex stays at the limit while entries are queued, so the first batch continues right
    // after the rows filled directly.
    if (isDelayUsed && itemIndex >= startItemsLimit) {
        itemDescList.push_back(desc);
    } else {
        setData(desc);
    }
}

void ListViewManager::setData(const ListViewItemDesc& desc) {
    while (itemIndex >= static_cast<int>(itemList.size())) createRow();
    ListviewItem* row = itemList[static_cast<std::size_t>(itemIndex)].get();
    if (row) {
        row->index = itemIndex;
        row->onLeftImageClick = [this](const std::string& hidden) { OnLeftImageClick.invoke(hidden); };
        row->onRightBtnClick = [this](const std::string& text, const std::string& hidden) {
            OnRightBtnClick.invoke(text, hidden);
        };
        row->fill(desc, playerPlaceHolder);
    }
    // Advances even when the row object is gone, so later entries keep their places.
    ++itemIndex;
}

void ListViewManager::itemsCompleted() {
    scrollToTop();
    if (isDelayUsed) startSequence(fillBatches());
}

void ListViewManager::scrollToTop() {
    if (ScrollRect* s = scrolbar.get()) {
        s->stopMovement();
        s->setVerticalNormalizedPosition(1.0f);
    }
}

Task ListViewManager::fillBatches() {
    while (!itemDescList.empty()) {
        // The wait comes before each batch, the first included: 80 queued entries take 8 batches,
        // about 2 seconds.
        co_await waitSeconds(batchSeconds);
        for (int n = 0; n < batchSize && !itemDescList.empty(); ++n) {
            // An existing row may be hidden and is shown again; past the end of the list a new one
            // is made.
            if (itemIndex < static_cast<int>(itemList.size())) {
                if (ListviewItem* row = itemList[static_cast<std::size_t>(itemIndex)].get()) show(*row, true);
            } else {
                createRow();
            }
            setData(itemDescList.front());
            itemDescList.pop_front();
        }
    }
}

// Needs a live row to copy, and itemPrefab and contentPanel must be set, since they are used
// untested. In a leaderboard row 20 copies row 4 and row 21 copies row 3; if that model is
// missing, the last row serves.
ListviewItem& ListViewManager::createRow() {
    const std::size_t n = itemList.size();
    // The copy follows the row two places up, so odd and even rows keep their own look.
    const std::size_t like = !isLeaderBoard ? 0 : (n % 2 == 1 ? 3 : 4);
    ListviewItem* model = like < n ? itemList[like].get() : nullptr;
    if (!model && n > 0) model = itemList[n - 1].get();
    ListviewItem& row = itemPrefab(*contentPanel, *model);
    row.gameObject().setLocalScale(glm::vec3(1.0f));
    itemList.emplace_back(&row);
    show(row, true);
    return row;
}

void ListViewManager::show(ListviewItem& row, bool on) {
    row.shown = on;
    // Hiding takes effect at once, while showing only sets the flag and leaves activation to cull,
    // which knows whether the row is in view.
    if (!on) row.gameObject().setActive(false);
}

int ListViewManager::shownCount() const {
    return static_cast<int>(std::count_if(itemList.begin(), itemList.end(),
                                          [](const Handle<ListviewItem>& r) { return r && r->shown; }));
}

int ListViewManager::activeCount() const {
    return static_cast<int>(
        std::count_if(itemList.begin(), itemList.end(),
                      [](const Handle<ListviewItem>& r) { return r && r->gameObject().activeSelf(); }));
}

void ListViewManager::place(ListviewItem& row) const {
    RectTransform& rt = rectTransformOf(row.gameObject());
    // y is negative because rows run down from the content's top: with the default sizes row 2
    // lies at -(12 + 2 * 150) = -312.
    rt.setAnchoredPosition({rt.anchoredPosition().x, -(padding + static_cast<float>(row.index) * rowPitch)});
}

void ListViewManager::lateUpdate() { cull(); }

void ListViewManager::cull() {
    GameObject* content = contentPanel.get();
    if (!content) return;
    RectTransform& crt = rectTransformOf(*content);
    int shown = 0;
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        ListviewItem* row = itemList[i].get();
        if (!row) continue;
        row->index = static_cast<int>(i);
        if (row->shown) shown = static_cast<int>(i) + 1;
    }
    // Rows still waiting for their batch count too: the content has its final size from the
    // first frame, so the batches never change it under the player's finger.
    shown = std::max(shown, itemIndex + static_cast<int>(itemDescList.size()));
    // 100 entries at the default sizes give 24 + 15000 = 15024.
    crt.sizeDelta.y = 2.0f * padding + static_cast<float>(shown) * rowPitch;
    // The part of the content inside the viewport, as distances from the content's top.
    const RectTransform* view = crt.parentRect();
    // With top 300 and a viewport 900 high, bottom is 1200: row 1 (162 to 312) is still active,
    // row 0 (12 to 162) is not, and row 8, starting at 1212, is not yet.
    const float top = crt.anchoredPosition().y;
    const float bottom = top + (view ? view->rect().height() : 0.0f);
    for (const Handle<ListviewItem>& h : itemList) {
        ListviewItem* row = h.get();
        if (!row) continue;
        place(*row);
        const float rowTop = padding + static_cast<float>(row->index) * rowPitch;
        const bool inView = rowTop < bottom && rowTop + rowPitch > top;
        const bool active = row->shown && inView;
        if (row->gameObject().activeSelf() != active) row->gameObject().setActive(active);
    }
}

}  // namespace q3d

// A scrolling column with a row for each of a list of records. A row lives for as long as its very record is
// listed, so a redraw builds only what is new.
#pragma once

#include <functional>
#include <vector>

#include "ui/area_scrollable.h"

namespace apsis {

class RowList : public UIAreaScrollable {
public:
    using RowBuilder = Ref<UISprite> (*)(const Value& record);

    RowList(Point size, RowBuilder build, bool with_wheel);

    void show(const std::vector<Value>& records);
    bool hasRow(const Value& record) const;
    void dispose() override;

    // A tap on the left part of a row; the rest is left for dragging.
    std::function<void(const Value& record)> onRowTap;

private:
    struct Row {
        Value record;
        Ref<UISprite> sprite;
    };

    void onTap(Point point);

    RowBuilder build_;
    std::vector<Row> rows_;
};

}  // namespace apsis

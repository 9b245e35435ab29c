#pragma once
// The style, size and colour report: the sale lines or the purchase lines of a period with each
// line's batch, colour, size, barcode and Mfg and Exp texts (the sale lines also with the party
// and purchase entry of their batch), or the stock of every batch by its colour and size at its
// average purchase rate. Each view is one statement whose rows fill the grid a page at a time.
#include <QDate>
#include <QString>
#include <memory>

#include "platform/db.h"
#include "reports/kit/definition.h"
#include "reports/kit/staging.h"

namespace reports::batch {

enum class StyleView { Sale, Purchase, Stock };

struct StyleLines {
    QDate from, upto;  // both days in
    QString filter;    // blanks only: every line
};

// The grid of each view: its columns, and the totals row after one empty row ("Total" in column
// 3, the quantity and the amounts as shown).
Definition styleDefinition(StyleView view);

// The sale lines ("S") of the period whose item name, account name or batch begins with the
// filter as typed, by bill number, each with its batch's party code and purchase entry (the
// first BATCH row of its item and batch number).
std::shared_ptr<Fill> LoadDateWiseDateSale(platform::Connection& c, const StyleLines& q);
// The purchase lines ("P"), the filter also on size and colour.
std::shared_ptr<Fill> LoadDateWiseDatePur(platform::Connection& c, const StyleLines& q);
// Every batch with stock by its item, batch number, colour and size (opening quantity and its
// lines of that colour and size by the stock rule), worth the stock at the total of its purchase
// lines over their quantity (its PRate without any).
std::shared_ptr<Fill> LoadStyleStock(platform::Connection& c);

// The print: the title staged in Col11 for the view shown, and the staging member.
QString styleTitle(StyleView shown);
const TempRepMember& styleStockMember();

}  // namespace reports::batch

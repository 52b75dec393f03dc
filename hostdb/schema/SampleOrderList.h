#pragma once

#include <QDate>
#include <QString>

namespace hostdb {

class Session;

// The orders the stand-in host lists in order entry: company 1, one order in each situation
// (pending, incomplete, in dispatch, dispatched, approved, cancelled, invoiced, refused) with
// their items, load lists and invoice, most of them issued `hoje` and a few in the days before,
// and the registers they refer to (OrderListBuilders::commercialSetting). `username` is the
// user who typed them.
void seedSampleOrderList(Session& s, const QString& username, const QDate& hoje);

}  // namespace hostdb

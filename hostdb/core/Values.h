#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

namespace hostdb {

// Values bound to a statement, keyed by parameter name in upper case without the colon
// (":empresa" -> "EMPRESA", ":1" -> "1"). Dates are bound as QDateTime/QDate; empty texts are
// bound as NULL, as Oracle reads them.
using Binds = QHash<QString, QVariant>;

enum class ColumnType { Unknown, Number, Text, Date, Blob };

// What a NUMBER column's declaration says of its values: whole (NUMBER(p), NUMBER(p,0),
// INTEGER), decimal (NUMBER(p,s) with s > 0, FLOAT) or nothing (NUMBER, expressions).
enum class NumberScale { Unknown, Whole, Decimal };

struct Column {
    QString name;  // as the statement names it, upper case when unquoted (Oracle's rule)
    ColumnType type = ColumnType::Unknown;
    NumberScale scale = NumberScale::Unknown;
};

// A fully fetched result. Values are NULL (invalid QVariant), qlonglong, double, QString,
// QDateTime (dates already decoded) or QByteArray.
struct ResultSet {
    QVector<Column> columns;
    QVector<QVariantList> rows;
    qint64 rowsAffected = 0;

    int columnIndex(const QString& name) const;  // -1 when absent; name matched case-insensitively
};

}  // namespace hostdb

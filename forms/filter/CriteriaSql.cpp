/*
 * Writes the rows of a criteria grid as the filter section of a list query, and splits such a
 * query at its marker lines so a section can be replaced. ComposeCriteria takes each row through
 * its operator, then its value, which is written according to the kind of the field. The first
 * fault stops the work and is returned without lines, so a caller never receives half a filter.
 * Dates and numbers are checked before they enter the SQL, while text goes in as a quoted literal.
 */
#include "forms/filter/CriteriaSql.h"

#include "forms/filter/QueryMarkers.h"
#include "frame/global/SqlText.h"

#include <QDate>
#include <QRegularExpression>

namespace forms {

namespace {

// Either a fault or the SQL text. NULO gives no fault and an empty text, so callers must test the
// fault and not the text.
struct WrittenValue {
    CriteriaFault fault = CriteriaFault::None;
    QString sql;
};

// The SQL operator of an operator's name; empty for a name the grid does not offer.
QString SqlOperator(const QString& operador) {
    // The names must match exactly, letter case included. Three of them share LIKE and differ only
    // in where WriteCriterionValue puts the percent sign.
    static const QList<QPair<QString, QString>> operators = {
        {QStringLiteral("ENTRE"), QStringLiteral("BETWEEN")},
        {QStringLiteral("INICIADO"), QStringLiteral("LIKE")},
        {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE")},
        {QStringLiteral("CONTENDO"), QStringLiteral("LIKE")},
        {QStringLiteral("IGUAL"), QStringLiteral("=")},
        {QStringLiteral("MAIOR"), QStringLiteral(">")},
        {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},
        {QStringLiteral("MENOR"), QStringLiteral("<")},
        {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")},
        {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
        {QStringLiteral("NULO"), QStringLiteral("IS NULL")},
        {QStringLiteral("DENTRO"), QStringLiteral("IN")},
    };
    for (const auto& [name, sql] : operators) {
        if (name == operador) return sql;
    }
    return {};
}

WrittenValue WriteValue(const QString& value, CriterionFieldKind kind) {
    switch (kind) {
        case CriterionFieldKind::Text:
            return {CriteriaFault::None, CriterionTextLiteral(value)};
        case CriterionFieldKind::DateTime: {
            const QDate date = ReadShortDate(value);
            if (!date.isValid()) return {CriteriaFault::InvalidDate, {}};
            return {CriteriaFault::None, DateLiteral(date)};
        }
        case CriterionFieldKind::Number:
            if (!IsNumberLiteral(value)) return {CriteriaFault::InvalidNumber, {}};
            return {CriteriaFault::None, value};
    }
    // Reached only if `kind` holds a value outside the enumeration.
    return {CriteriaFault::InvalidNumber, {}};
}

// "a, 'b', c" as "('a', 'b', 'c')" for a text field: each element as an equality value.
WrittenValue WriteList(const QString& value, CriterionFieldKind kind) {
    QStringList written;
    // An empty text still yields one empty element: a text field then gets a list of one empty
    // literal, a number or date field a fault.
    for (QString element : value.split(QLatin1Char(','))) {
        element = element.trimmed();
        if (kind == CriterionFieldKind::Text && element.size() >= 2 &&
            element.startsWith(QLatin1Char('\'')) && element.endsWith(QLatin1Char('\''))) {
            // The user's own quotes come off because WriteValue adds quotes again; without this
            // they would become part of the value searched for.
            element = element.mid(1, element.size() - 2);
        }
        const WrittenValue one = WriteValue(element, kind);
        if (one.fault != CriteriaFault::None) return one;
        written << one.sql;
    }
    return {CriteriaFault::None,
            QLatin1Char('(') + written.join(QLatin1Char(',')) + QLatin1Char(')')};
}

// Builds what follows the operator. INICIADO with "AB" on a text field gives 'AB%', and ENTRE with
// 1 and 5 on a number field gives "1 AND 5".
WrittenValue WriteCriterionValue(const Criterion& criterion, CriterionFieldKind kind) {
    const QString& op = criterion.operador;
    QString first = criterion.valor1.trimmed();
    if (op == u"NULO") return {};
    if (op == u"DENTRO") return WriteList(first, kind);
    // The percent sign is added before the value is checked, so these three operators end in a
    // fault on number and date fields: "12%" is no number literal.
    if (op == u"INICIADO") first = first + QLatin1Char('%');
    if (op == u"FINALIZADO") first = QLatin1Char('%') + first;
    if (op == u"CONTENDO") first = QLatin1Char('%') + first + QLatin1Char('%');
    WrittenValue value = WriteValue(first, kind);
    if (value.fault != CriteriaFault::None || op != u"ENTRE") return value;
    const WrittenValue second = WriteValue(criterion.valor2.trimmed(), kind);
    if (second.fault != CriteriaFault::None) return second;
    value.sql += QStringLiteral(" AND ") + second.sql;
    return value;
}

}  // namespace

QDate ReadShortDate(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return {};
    // The pattern checks only the shape. "31/02/2024" passes it, and QDate then returns an invalid
    // date, which callers must test for.
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

QString DateLiteral(const QDate& date) {
    return QStringLiteral("TO_DATE('%1', 'DD-MM-YYYY')")
        .arg(date.toString(QStringLiteral("dd/MM/yyyy")));
}

QString CriterionTextLiteral(const QString& value) {
    QString literal = frame::SqlLiteral(value);
    literal.replace(QStringLiteral("/*"), QStringLiteral("/' || '*"));
    return literal;
}

bool IsNumberLiteral(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    return pattern.match(text).hasMatch();
}

// Joins the rows in their order without parentheses, so SQL's own precedence applies: in "A OR B
// AND C" the AND binds first.
ComposedCriteria ComposeCriteria(const QList<Criterion>& criteria,
                                 const std::function<CriterionFieldKind(const QString&)>& kindOf) {
    ComposedCriteria composed;
    for (int i = 0; i < criteria.size(); ++i) {
        const Criterion& criterion = criteria.at(i);
        const QString sqlOperator = SqlOperator(criterion.operador);
        if (sqlOperator.isEmpty()) return {CriteriaFault::UnknownOperator, {}};
        const WrittenValue value = WriteCriterionValue(criterion, kindOf(criterion.campo));
        if (value.fault != CriteriaFault::None) return {value.fault, {}};
        QString conector;
        // The first row has no connector; on later rows anything other than "OU" counts as AND.
        if (i > 0)
            conector = criterion.conector == u"OU" ? QStringLiteral("OR") : QStringLiteral("AND");
        if (i == 0) composed.lines << kClausulaWhere << QStringLiteral("WHERE ");
        composed.lines << conector + QStringLiteral("  ") + QuotedIdentifier(criterion.campo) +
                              QLatin1Char(' ') + sqlOperator + QLatin1Char(' ') + value.sql;
    }
    return composed;
}

QuerySections SplitQuerySections(const QStringList& sql) {
    QuerySections sections;
    sections.base = sql;
    const int where = LastMarkerLine(sql, kClausulaWhere);
    // The last marker of each kind counts, so markers in earlier parts of the statement stay in
    // the base.
    const int sort = LastMarkerLine(sql, kClausulaOrderBy);
    // A WHERE marker inside the sort section cannot start a filter section.
    sections.hasFilterMarker = where >= 0 && (sort < 0 || where < sort);
    if (sort >= 0) {
        sections.sort = sql.mid(sort);
        sections.base = sql.mid(0, sort);
    }
    // `where` was found in the whole text but is still valid in the shortened base, because a
    // filter marker is accepted only before the sort marker.
    if (sections.hasFilterMarker) sections.base = sections.base.mid(0, where);
    return sections;
}

}  // namespace forms

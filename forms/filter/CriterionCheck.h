#pragma once

#include <QString>
#include <QStringList>

namespace forms {

// What the check of a typed criterion found: nothing (accepted) or the reason it was refused,
// in Portuguese, naming the refused element.
struct CriterionCheck {
    bool accepted = true;
    QString reason;
};

// Checks the text the user typed (or the operator buttons composed) as the criterion of the
// expression filter before it runs as SQL. Accepted: names of `columns` (bare, compared without
// regard to letter case, or in double quotes with inner quotes doubled, compared exactly),
// string literals with doubled quotes, signed and decimal numbers, the functions UPPER, LOWER,
// TRIM, NVL, SUBSTR, TRUNC, TO_CHAR, TO_NUMBER and TO_DATE, the comparison and arithmetic
// operators and "||", LIKE, BETWEEN ... AND, IN (...), IS [NOT] NULL, AND, OR, NOT, commas
// and balanced parentheses. Anything else — another name (SELECT, UNION, a table), a comment,
// a semicolon, an unclosed literal or quoted name, a stray character — is refused.
CriterionCheck CheckCriterion(const QString& criterion, const QStringList& columns);

}  // namespace forms

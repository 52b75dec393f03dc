#pragma once

#include <QString>

namespace hostdb {

// Statement text without the comments in front of it (program comments like /*PRG# 0263*/).
QString withoutLeadingComments(const QString& sql);

}  // namespace hostdb

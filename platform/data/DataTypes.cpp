/*
 * Sorts field types into numeric, date, blob and text groups, which overlap: ftMemo and ftOraClob
 * count as both blob and text, while ftBoolean and ftUnknown fall in none of the four.
 */
#include "platform/data/DataTypes.h"

namespace platform::data {

bool isNumericType(TFieldType type) {
    switch (type) {
        case ftSmallint:
        case ftInteger:
        case ftLargeint:
        case ftFloat:
        case ftCurrency:
        case ftBCD:
            return true;
        default:
            return false;
    }
}

bool isDateType(TFieldType type) {
    return type == ftDate || type == ftTime || type == ftDateTime;
}

bool isBlobType(TFieldType type) {
    return type == ftBlob || type == ftMemo || type == ftOraBlob || type == ftOraClob;
}

bool isTextType(TFieldType type) {
    return type == ftString || type == ftMemo || type == ftOraClob;
}

}  // namespace platform::data

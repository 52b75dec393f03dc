#pragma once

#include <QFlags>

namespace platform::data {

// Types of fields and parameters, named as the dataset library the system was written against.
enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob,
    ftMemo,
    ftOraBlob,
    ftOraClob,
};

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

// What a cached record holds that the database does not have yet.
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

enum TUpdateKind { ukModify, ukInsert, ukDelete };

enum TFieldKind { fkData, fkCalculated };

// Answer of an OnPostError handler.
enum TDataAction { daFail, daAbort, daRetry };

enum TLocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)

bool isNumericType(TFieldType type);
bool isDateType(TFieldType type);
bool isBlobType(TFieldType type);
bool isTextType(TFieldType type);

}  // namespace platform::data

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::data::TLocateOptions)

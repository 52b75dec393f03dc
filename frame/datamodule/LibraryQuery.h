#pragma once

#include "platform/data/Query.h"

#include <QString>

namespace frame {

// The name every dataset of the library finds its connection by: the data module's database
// component, which holds the host's connection once it is handed over.
inline const QString kLibraryDatabaseName = QStringLiteral("Data_Base");

// A query on the library's connection: the dataset the library's routines and screens read and
// write the host's database through.
class LibraryQuery : public platform::data::Query {
  public:
    LibraryQuery() { SetDatabaseName(kLibraryDatabaseName); }
    explicit LibraryQuery(const QString& name) : LibraryQuery() { SetName(name); }
};

}  // namespace frame

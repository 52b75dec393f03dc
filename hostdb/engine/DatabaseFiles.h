#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace hostdb {

// The files of one database directory and how they are made and checked.
//
//   HOSTDB_MAIN.sqlite     holds no data: every connection opens it as SQLite's main database,
//                          so that a commit touching several schema files is atomic (SQLite
//                          writes a super-journal beside it naming each file's journal).
//   <SCHEMA>.sqlite        one per host schema, attached under the schema's name, kept with a
//                          rollback journal (journal_mode DELETE, synchronous FULL).
//   HOSTDB_CATALOG.sqlite  users, roles, grants and session-private tables; never attached to
//                          a session's connection.
//   HOSTDB_SEQUENCES.sqlite  the sequences, outside every session's transaction (a number
//                          handed out stays taken); never attached either.
//
// The directory is readable by its owner only (0700), and so is every file (0600).
class DatabaseFiles {
  public:
    explicit DatabaseFiles(const QString& directory);

    const QString& directory() const { return directory_; }
    QString mainFile() const;
    QString catalogFile() const;
    QString schemaFile(const QString& schema) const;
    QString sequenceFile() const;
    // The catalog and every schema file: what a database cannot do without.
    QStringList requiredFiles() const;

    // True when the directory holds none of the required files (a database to be created).
    bool empty() const;
    // Makes the directory (when missing) and gives it and every file in it owner-only modes.
    // Throws ORA-01034 when the directory cannot be made.
    void restrictAccess() const;
    // Creates `path` empty with owner-only permissions (before SQLite opens it).
    static void createPrivateFile(const QString& path);
    // Throws ORA-01157 naming the first required file that is missing.
    void requireComplete() const;
    // Throws ORA-01157 when the sequence file is missing (once a database has one, which a
    // database made before sequences had a file of their own does not).
    void requireSequenceFile() const;

  private:
    QString directory_;
};

// Opens one file of the database for the engine itself; `create` makes it when missing.
// Throws ORA-01034 when SQLite cannot open it.
sqlite3* openDatabaseFile(const QString& path, bool create);

// PRAGMA quick_check on `db`, whose file is `path`: throws ORA-01578 naming the file and the
// first problem when the file is damaged (or not a database at all).
void checkFileIntegrity(sqlite3* db, const QString& path);

}  // namespace hostdb

/*
 * Drives the SQL translator, the PL/SQL parser, the date and number masks and the SQL functions
 * with raw bytes. The first three entries catch OracleError and let other exceptions through to
 * the caller. callFunction instead builds a SELECT, binds arguments decoded from the bytes and
 * steps it on a private SQLite connection. The catalogs and that session are static, so they are
 * built on first use and shared by the inputs that follow. The clock and the base date are fixed,
 * which keeps an input's result repeatable.
 */
#include "hostdb/fuzz/FuzzTargets.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/core/PackageRegistry.h"
#include "hostdb/core/Session.h"
#include "hostdb/functions/FormatMasks.h"
#include "hostdb/functions/OracleFunctions.h"
#include "hostdb/plsql/Parser.h"
#include "hostdb/translate/Translator.h"

#include <QDateTime>
#include <QStringList>

#include <cstring>
#include <sqlite3.h>

namespace hostdb::fuzz {

namespace {

QString text(const QByteArray& input) {
    return QString::fromUtf8(input);
}

// Resolves no routine and knows no private table, so the translator has just the input text to go
// on.
class NoRoutines : public TranslationCatalog {
  public:
    std::optional<QString> resolveRoutine(const QStringList&) const override {
        return std::nullopt;
    }
    bool isSessionPrivateTable(const QString&, const QString&) const override { return false; }
};

// The parser's counterpart: each lookup of a routine or of a table's columns answers that the name
// is unknown.
class NoNames : public plsql::NameCatalog {
  public:
    std::optional<Routine> routine(const QStringList&) const override { return std::nullopt; }
    std::optional<QVector<Column>> tableColumns(const QStringList&) const override {
        return std::nullopt;
    }
};

// A session on an in-memory SQLite handle with Oracle's functions: statements the functions
// run themselves (sequences) fail as in an empty database.
class FunctionSession : public Session {
  public:
    FunctionSession() {
        sqlite3_open(":memory:", &db_);
        state_.userName = QStringLiteral("FUZZ");
        state_.clock = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 30, 45)); };
        // Needs the open handle, and receives this session while its constructor still runs; the
        // members are already constructed by then.
        installOracleFunctions(db_, *this);
        sqlite3_stmt* list = nullptr;
        // The list holds SQLite's built-in functions as well as the installed ones. DISTINCT drops
        // the repeats of a name registered for several argument counts. The order ties a first
        // byte to the same function from run to run, as long as the set of names stays the same.
        sqlite3_prepare_v2(db_, "SELECT DISTINCT name FROM pragma_function_list ORDER BY name", -1,
                           &list, nullptr);
        while (sqlite3_step(list) == SQLITE_ROW)
            names_.append(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        sqlite3_finalize(list);
    }
    // sqlite3_close refuses while a statement is still open, so callFunction has to finalize each
    // one it prepares.
    ~FunctionSession() override { sqlite3_close(db_); }
    FunctionSession(const FunctionSession&) = delete;
    FunctionSession& operator=(const FunctionSession&) = delete;

    ResultSet query(const QString&, const Binds&) override {
        throw OracleError(ora::TableDoesNotExist, QStringLiteral("table or view does not exist"));
    }
    qint64 execute(const QString&, const Binds&) override {
        throw OracleError(ora::TableDoesNotExist, QStringLiteral("table or view does not exist"));
    }
    // Transaction calls do nothing here, and none is ever reported as open.
    bool inTransaction() const override { return false; }
    void commit() override {}
    void rollback() override {}
    void savepoint(const QString&) override {}
    void rollbackToSavepoint(const QString&) override {}
    void releaseSavepoint(const QString&) override {}
    SessionState& state() override { return state_; }
    PackageRegistry& packages() override { return registry_; }
    void requireExecute(const QString&) override {}
    QString sequenceKey(const QString&) override {
        throw OracleError(ora::SequenceDoesNotExist, QStringLiteral("sequence does not exist"));
    }
    qlonglong nextSequenceValue(const QString&) override {
        throw OracleError(ora::SequenceDoesNotExist, QStringLiteral("sequence does not exist"));
    }

    sqlite3* db() const { return db_; }
    const QList<QByteArray>& names() const { return names_; }

  private:
    sqlite3* db_ = nullptr;
    SessionState state_;
    PackageRegistry registry_;
    QList<QByteArray> names_;
};

void bindArgument(sqlite3_stmt* stmt, int index, char type, const QByteArray& bytes) {
    // The cast matters where char is signed: byte 0xFF gives 255 % 6 = 3, while -1 % 6 would fall
    // to the default case.
    switch (static_cast<unsigned char>(type) % 6) {
        case 0:
            sqlite3_bind_null(stmt, index);
            break;
        case 1:
            // Bytes that spell no whole number bind 0.
            sqlite3_bind_int64(stmt, index, bytes.toLongLong());
            break;
        case 2: {
            double value = 0;
            // Eight or more bytes are taken as the raw double, which can be an infinity or a NaN
            // (SQLite binds NaN as NULL). Fewer are read as text, so the three bytes '1.5' bind
            // 1.5.
            if (bytes.size() >= static_cast<qsizetype>(sizeof value))
                std::memcpy(&value, bytes.constData(), sizeof value);  // any bit pattern
            else
                value = bytes.toDouble();
            sqlite3_bind_double(stmt, index, value);
            break;
        }
        case 3:
            // A date near today, or any number the bytes spell.
            sqlite3_bind_double(stmt, index, 1.0e9 + 45000.0 + bytes.toDouble());
            break;
        case 4:
            // SQLITE_TRANSIENT makes SQLite copy the bytes. The caller passes a temporary that is
            // gone before the statement is stepped.
            sqlite3_bind_blob(stmt, index, bytes.constData(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_text(stmt, index, bytes.constData(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
            break;
    }
}

}  // namespace

void translateText(const QByteArray& input) {
    static NoRoutines catalog;
    Translator translator(catalog);
    try {
        translator.translate(text(input));
    } catch (const OracleError&) {
    }
}

void parseBlockText(const QByteArray& input) {
    static NoNames catalog;
    try {
        plsql::parseBlock(text(input), catalog);
    } catch (const OracleError&) {
    }
}

void applyMasks(const QByteArray& input) {
    const QString whole = text(input);
    // Only the first line break splits, so a mask may contain more of them. Without one the whole
    // input is the value and the mask is empty.
    const qsizetype split = whole.indexOf(QLatin1Char('\n'));
    const QString value = split < 0 ? whole : whole.left(split);
    const QString mask = split < 0 ? QString() : whole.mid(split + 1);
    using namespace functions;
    const QDateTime today(QDate(2024, 3, 15), QTime(0, 0));
    // Each attempt has its own try, so a value that fails to parse does not keep the mask from
    // being tried by the others.
    try {
        const QDateTime date = parseDateMask(value, mask, today.date());
        formatDateMask(date, mask);
    } catch (const OracleError&) {
    }
    try {
        // The input's size varies the date and the time together, as 86399 is one second short of
        // a day: 2 bytes give 16 March 2024, 23:59:58.
        formatDateMask(today.addSecs(static_cast<qint64>(input.size()) * 86399), mask);
    } catch (const OracleError&) {
    }
    try {
        const double number = functions::parseNumberMask(value, mask);
        functions::formatNumberMask(number, mask);
    } catch (const OracleError&) {
    }
    try {
        functions::formatNumberMask(value.toDouble(), mask);
    } catch (const OracleError&) {
    }
}

void callFunction(const QByteArray& input) {
    static FunctionSession session;
    if (input.size() < 2 || session.names().isEmpty()) return;
    const QByteArray& name =
        session.names()[static_cast<unsigned char>(input[0]) % session.names().size()];
    const int count = static_cast<unsigned char>(input[1]) % 6;
    // Quoted, so that a name that is also a keyword or an operator still parses as a function
    // name.
    QByteArray sql = "SELECT \"" + name + "\"(";
    for (int i = 0; i < count; ++i) sql += i == 0 ? "?" : ", ?";
    sql += ")";
    sqlite3_stmt* stmt = nullptr;
    // Fails, for one, when the function does not take this many arguments; the input then ends
    // here.
    if (sqlite3_prepare_v2(session.db(), sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return;
    }
    qsizetype at = 2;
    for (int i = 1; i <= count; ++i) {
        // An input that runs out early still fills its arguments: the type falls back to 0, which
        // binds NULL. After the two head bytes, 01 '4' '2' FF 05 'a' binds the integer 42 and the
        // text 'a'.
        const char type = at < input.size() ? input[at++] : '\0';
        qsizetype end = input.indexOf('\xff', at);
        if (end < 0) end = input.size();
        bindArgument(stmt, i, type, input.mid(at, end - at));
        at = end + 1;
    }
    // Anything but a row ends the loop, so an error reported by the function counts as a normal
    // end.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
}

}  // namespace hostdb::fuzz

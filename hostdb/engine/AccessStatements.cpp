/*
 * Parses the text of a GRANT, REVOKE or ALTER USER statement into an AccessStatement and changes
 * nothing itself. The first tokens decide whether the text belongs here: if not, the caller gets
 * nullopt, and after that point malformed text throws an OracleError. One Reader moves forward
 * through the tokens and cannot step back, so a helper has to look ahead before it consumes, and
 * the order of the calls is the grammar. GRANT and REVOKE share one path and differ in the word
 * before the grantees and in the kind stored.
 */
#include "hostdb/engine/AccessStatements.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/translate/Tokenizer.h"

namespace hostdb {

using translate::Token;
using translate::Tokens;

namespace {

OracleError missingKeyword() {
    return OracleError(905, QStringLiteral("missing keyword"));
}

// Walks the tokens of one statement; the statement's own ";" ends it.
class Reader {
  public:
    explicit Reader(Tokens tokens) : tokens_(std::move(tokens)) {
        // The last token stays outside the readable range: peek() returns it for any position past
        // the end, so looking ahead needs no bounds check. The token list must not be empty, or
        // this subtraction wraps around.
        std::size_t end = tokens_.size() - 1;
        while (end > 0 && tokens_[end - 1].isSymbol(";")) --end;
        end_ = end;
    }

    const Token& peek(std::size_t ahead = 0) const {
        const std::size_t at = position_ + ahead;
        return at < end_ ? tokens_[at] : tokens_.back();
    }
    bool atEnd() const { return position_ >= end_; }
    void skip() { ++position_; }
    // A mismatch leaves the position alone, so the caller can try another alternative on the same
    // token.
    bool accept(const char* word) {
        if (!peek().isWord(word)) return false;
        ++position_;
        return true;
    }
    bool acceptSymbol(const char* symbol) {
        if (!peek().isSymbol(symbol)) return false;
        ++position_;
        return true;
    }
    void expect(const char* word) {
        if (!accept(word)) throw missingKeyword();
    }
    // An identifier, upper case unless quoted.
    std::optional<QString> name() {
        // Keywords are not refused as names: in GRANT SELECT ON TO R the object becomes TO, and
        // the error is then the missing keyword at R.
        const Token& token = peek();
        if (token.type == Token::Type::Word) {
            ++position_;
            return token.upper;
        }
        if (token.type == Token::Type::QuotedName && !token.text.isEmpty()) {
            ++position_;
            return token.text;
        }
        return std::nullopt;
    }
    // A password: a word or a quoted name, as written.
    std::optional<QString> password() {
        const Token& token = peek();
        if (token.type != Token::Type::Word && token.type != Token::Type::QuotedName)
            return std::nullopt;
        ++position_;
        return token.text;
    }
    void expectEnd() const {
        if (!atEnd()) throw OracleError(933, QStringLiteral("SQL command not properly ended"));
    }

  private:
    Tokens tokens_;
    std::size_t position_ = 1;  // after GRANT / REVOKE / ALTER
    std::size_t end_ = 0;
};

// Needs a name at the start and after each comma, so an empty list or a trailing comma throws the
// caller's error.
QStringList nameList(Reader& reader, int errorCode, const QString& message) {
    QStringList names;
    do {
        const auto name = reader.name();
        if (!name) throw OracleError(errorCode, message);
        names << *name;
    } while (reader.acceptSymbol(","));
    return names;
}

// The grantees close the statement, so text left after them, such as WITH GRANT OPTION, raises
// ORA-00933.
QStringList grantees(Reader& reader) {
    QStringList names = nameList(reader, 987, QStringLiteral("missing or invalid username(s)"));
    reader.expectEnd();
    return names;
}

OracleError invalidPrivilege() {
    return OracleError(990, QStringLiteral("missing or invalid privilege"));
}

// SELECT ANY TABLE, INSERT ANY TABLE, ..., EXECUTE ANY PROCEDURE: schema privileges.
std::optional<Privilege> schemaPrivilege(Reader& reader) {
    const auto privilege = privilegeFromName(reader.peek().upper);
    // Nothing is consumed before ANY is seen, so a plain SELECT is still there for the object
    // privilege branch of the caller.
    if (!privilege || !reader.peek(1).isWord("ANY")) return std::nullopt;
    const char* kind = *privilege == Privilege::Execute ? "PROCEDURE" : "TABLE";
    if (!reader.peek(2).isWord(kind)) throw invalidPrivilege();
    reader.skip();
    reader.expect("ANY");
    reader.expect(kind);
    return privilege;
}

std::optional<AccessStatement> privilegesOrRoles(Reader& reader, bool grant) {
    AccessStatement statement;
    QVector<Privilege> objectPrivileges;
    QVector<Privilege> schemaPrivileges;
    QStringList roles;
    do {
        // Must be tried first: the object privilege branch would take the SELECT of SELECT ANY
        // TABLE and leave ANY behind.
        if (auto any = schemaPrivilege(reader)) {
            schemaPrivileges << *any;
        } else if (reader.accept("ALL")) {
            reader.accept("PRIVILEGES");
            objectPrivileges << Privilege::Select << Privilege::Insert << Privilege::Update
                             << Privilege::Delete << Privilege::Execute;
        } else if (auto privilege = privilegeFromName(reader.peek().upper);
                   privilege && reader.peek().type == Token::Type::Word) {
            // Only an unquoted word counts as a privilege; a quoted "SELECT" falls through and is
            // read as a role name.
            reader.skip();
            objectPrivileges << *privilege;
        } else if (auto role = reader.name()) {
            // Any other name counts as a role, so GRANT CREATE SESSION TO R reads the role CREATE
            // and then fails with ORA-00905, as SESSION stands where TO is expected.
            roles << *role;
        } else {
            throw invalidPrivilege();
        }
    } while (reader.acceptSymbol(","));

    const char* to = grant ? "TO" : "FROM";
    if (!roles.isEmpty()) {
        // Roles take no ON clause, so a list mixing them with privileges is refused.
        if (!objectPrivileges.isEmpty() || !schemaPrivileges.isEmpty()) throw invalidPrivilege();
        reader.expect(to);
        statement.kind =
            grant ? AccessStatement::Kind::GrantRoles : AccessStatement::Kind::RevokeRoles;
        statement.roles = roles;
        statement.grantees = grantees(reader);
        return statement;
    }
    reader.expect("ON");
    statement.kind =
        grant ? AccessStatement::Kind::GrantPrivileges : AccessStatement::Kind::RevokePrivileges;
    if (!schemaPrivileges.isEmpty()) {
        if (!objectPrivileges.isEmpty()) throw invalidPrivilege();
        reader.expect("SCHEMA");
        const auto schema = reader.name();
        if (!schema) throw OracleError(1917, QStringLiteral("user or role does not exist"));
        // An empty object name marks a privilege on the whole schema.
        for (Privilege p : schemaPrivileges) statement.privileges.append({p, *schema, QString()});
    } else {
        const auto first = reader.name();
        if (!first) throw OracleError(903, QStringLiteral("invalid table name"));
        QString schema;
        QString object = *first;
        if (reader.acceptSymbol(".")) {
            const auto second = reader.name();
            if (!second) throw OracleError(903, QStringLiteral("invalid table name"));
            schema = *first;
            object = *second;
        }
        // One entry per privilege: SELECT, UPDATE ON S.T gives two, both with schema S and object
        // T. Without a dot the schema stays empty.
        for (Privilege p : objectPrivileges) statement.privileges.append({p, schema, object});
    }
    reader.expect(to);
    statement.grantees = grantees(reader);
    return statement;
}

}  // namespace

std::optional<AccessStatement> parseAccessStatement(const QString& oracleSql) {
    Tokens tokens = translate::tokenize(oracleSql);
    if (tokens.empty()) return std::nullopt;
    const bool grant = tokens[0].isWord("GRANT");
    const bool revoke = tokens[0].isWord("REVOKE");
    const bool alterUser =
        tokens[0].isWord("ALTER") && tokens.size() > 1 && tokens[1].isWord("USER");
    // These flags are taken before the tokens are moved into the Reader. Other ALTER statements,
    // such as ALTER TABLE, leave here.
    if (!grant && !revoke && !alterUser) return std::nullopt;
    Reader reader(std::move(tokens));
    if (!alterUser) return privilegesOrRoles(reader, grant);

    reader.expect("USER");
    AccessStatement statement;
    statement.kind = AccessStatement::Kind::ChangePassword;
    const auto user = reader.name();
    if (!user) throw OracleError(987, QStringLiteral("missing or invalid username(s)"));
    statement.user = *user;
    reader.expect("IDENTIFIED");
    reader.expect("BY");
    const auto password = reader.password();
    if (!password) throw OracleError(988, QStringLiteral("missing or invalid password(s)"));
    statement.password = *password;
    reader.expectEnd();
    return statement;
}

}  // namespace hostdb

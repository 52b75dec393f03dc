/*
 * Turns parsed DDL into SQLite text in result.text, or into an action in result.ddl for what the
 * engine does itself. translateDdl picks the statement by its leading words, has the Parser build
 * the tree and hands it to one DdlWriter method. Queries inside views and CREATE TABLE AS SELECT
 * are rewritten in place first and only then written out. One translation may hold several
 * statements joined by semicolons. Statements with no branch of their own go through
 * rewriteAsWritten.
 */
#include "hostdb/translate/Ddl.h"

#include "hostdb/core/OracleDate.h"
#include "hostdb/core/OracleError.h"
#include "hostdb/translate/AstWalk.h"
#include "hostdb/translate/OuterJoins.h"
#include "hostdb/translate/Parser.h"
#include "hostdb/translate/Rownum.h"
#include "hostdb/translate/SqlWriter.h"
#include "hostdb/translate/TextRewrite.h"
#include "hostdb/translate/Tokenizer.h"

namespace hostdb::translate {

namespace {

using Kind = DdlAction::Kind;

// Empty for a one-part name, which callers take as "no schema given" and answer with a default or
// a catalog lookup.
QString schemaOf(const Name& name) {
    return name.size() >= 2 ? name[name.size() - 2].canonical() : QString();
}

QString objectOf(const Name& name) {
    return name.back().canonical();
}

QString qualified(const QString& schema, const NamePart& object) {
    return sqlIdentifier(NamePart{schema, false}) + u'.' + sqlIdentifier(object);
}

// For names held as plain text. The NamePart flag is set when the name differs from its upper-case
// form: ORDERS gives false, Orders gives true.
QString qualified(const QString& schema, const QString& object) {
    return qualified(schema, NamePart{object, object != object.toUpper()});
}

// Must run before schemaOf and objectOf are relied on: with A.B.C they would take B and C and
// silently lose A.
void checkName(const Name& name) {
    if (name.size() > 2)
        throw OracleError(ora::InvalidSqlStatement, QStringLiteral("invalid name"));
}

// The same rewrites queries get elsewhere: old-style outer joins and ROWNUM.
void rewriteQuery(Query& query, const TranslationCatalog& catalog) {
    // walkQuery delivers inner cores first, and for each core the outer joins are rewritten before
    // ROWNUM.
    walkQuery(query, [&catalog](SelectCore& core, Query& owner) {
        rewriteOuterJoins(core);
        // ORDER BY belongs to a core only when that core is the whole query. After a set operation
        // such as UNION it sorts the combined rows, so no core is given it.
        std::vector<OrderItem>* orderBy = owner.terms.size() == 1 ? &owner.orderBy : nullptr;
        rewriteRownum(core, orderBy, [&catalog](const Name& name) {
            // Answers false for pseudo columns, sequence references and dotted names the catalog
            // resolves as routines. A one-part name that is neither of the first two gets true
            // without a catalog lookup.
            if (isPseudoColumn(name) || isSequenceReference(name)) return false;
            return name.size() < 2 || !catalog.resolveRoutine(canonicalParts(name));
        });
    });
}

// One method per kind of statement, each filling the Translation it is given. The catalog is held
// by reference and must outlive the writer. Methods that take a mutable statement do so because
// rewriteQuery changes the query inside it.
class DdlWriter {
  public:
    explicit DdlWriter(const TranslationCatalog& catalog) : catalog_(catalog), writer_(catalog) {}

    void createTable(CreateTableStatement& s, Translation& result) {
        checkName(s.name);
        TableInfo self;
        self.schema = schemaOf(s.name).isEmpty() ? defaultCreationSchema() : schemaOf(s.name);
        self.name = objectOf(s.name);
        // Taken before the column list is built, since the columns of CREATE TABLE AS SELECT only
        // give names; their types come from the query.
        if (s.query) return createTableAsSelect(s, self, result);
        // The table is described in full before a column is written, so that a CHECK condition on
        // the first column can be resolved against a later one.
        for (const ColumnDefinition& c : s.columns)
            self.columns.append(ColumnInfo{c.name.canonical(), c.type});
        QStringList elements;
        for (const ColumnDefinition& c : s.columns) elements << column(c, self);
        for (const Constraint& c : s.constraints) elements << constraint(c, self);
        const QString columns = u'(' + elements.join(QStringLiteral(", ")) + u')';
        result.ddl.creates = true;
        result.ddl.schema = self.schema;
        result.ddl.name = self.name;
        // A global temporary table produces no SQL text. Its translated column list travels in
        // result.ddl together with the ON COMMIT choice, for the table to be declared from there.
        if (s.globalTemporary) {
            result.ddl.kind = Kind::DeclarePrivateTable;
            result.ddl.columnsSql = columns;
            result.ddl.deleteOnCommit = s.deleteOnCommit;
            return;
        }
        result.text = QStringLiteral("CREATE TABLE ") + qualified(self.schema, s.name.back()) +
                      u' ' + columns;
    }

    void createView(CreateViewStatement& s, Translation& result) {
        checkName(s.name);
        const QString schema =
            schemaOf(s.name).isEmpty() ? defaultCreationSchema() : schemaOf(s.name);
        // Has to come before writer_.query below, which writes the tree as it then stands; the
        // other way round the view would keep the old-style joins and ROWNUM.
        rewriteQuery(*s.query, catalog_);
        const QString name = qualified(schema, s.name.back());
        QString head = QStringLiteral("CREATE VIEW ") + name;
        if (!s.columns.empty()) {
            QStringList columns;
            for (const NamePart& c : s.columns) columns << sqlIdentifier(c);
            head += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')';
        }
        result.text = head + QStringLiteral(" AS ") + writer_.query(*s.query, true);
        // SQLite has no CREATE OR REPLACE VIEW, so the replacement becomes two statements, as in
        // "DROP VIEW IF EXISTS HR.V;CREATE VIEW HR.V AS ...". IF EXISTS keeps the first one from
        // failing when the view is new.
        if (s.orReplace) result.text.prepend(QStringLiteral("DROP VIEW IF EXISTS ") + name + u';');
        result.ddl.creates = true;
        result.ddl.schema = schema;
        result.ddl.name = objectOf(s.name);
    }

    void createIndex(const CreateIndexStatement& s, Translation& result) {
        checkName(s.name);
        checkName(s.table);
        // Empty when the catalog does not describe the table; the code below must cope with both
        // cases.
        const std::optional<TableInfo> table = catalog_.table(schemaOf(s.table), objectOf(s.table));
        if (table && table->sessionPrivate) {
            // Each session's copy of the table is its own: an index of it is left out.
            result.ddl.kind = Kind::Nothing;
            return;
        }
        // The first schema found wins: the index's own, the one written before the table, the one
        // the catalog found the table in, then the default. An index named IX on HR.EMP is thus
        // created as HR.IX.
        QString schema = schemaOf(s.name);
        if (schema.isEmpty()) schema = schemaOf(s.table);
        if (schema.isEmpty()) schema = table ? table->schema : defaultCreationSchema();
        QStringList keys;
        for (const OrderItem& key : s.keys) {
            // With a known table the key is translated against its columns; otherwise it is
            // translated without that context.
            QString text = table ? writer_.exprInTable(*key.expr, *table) : writer_.expr(*key.expr);
            if (!key.direction.isEmpty()) text += u' ' + key.direction;
            keys << text;
        }
        // SQLite accepts a schema on the index name but not on the table after ON, hence the bare
        // table name. The single arg() call fills all four places in one pass, so a "%1" inside a
        // key expression is not taken for a placeholder.
        result.text = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(s.unique ? QStringLiteral("UNIQUE ") : QString(),
                               qualified(schema, s.name.back()), sqlIdentifier(s.table.back()),
                               keys.join(QStringLiteral(", ")));
        result.ddl.creates = true;
        result.ddl.schema = schema;
        result.ddl.name = objectOf(s.name);
    }

    // Leaves result.text untouched: SQLite has no sequences, so the name, start and increment are
    // passed on in result.ddl.
    void createSequence(const CreateSequenceStatement& s, Translation& result) {
        checkName(s.name);
        result.ddl.kind = Kind::CreateSequence;
        result.ddl.creates = true;
        result.ddl.schema = schemaOf(s.name).isEmpty() ? defaultCreationSchema() : schemaOf(s.name);
        result.ddl.name = objectOf(s.name);
        result.ddl.increment = s.increment;
        result.ddl.start = s.start;
    }

    void drop(const DropStatement& s, Translation& result) {
        checkName(s.name);
        const QString schema = schemaOf(s.name);
        const QString object = objectOf(s.name);
        // Set before the switch because the sequence and private-table cases return early and need
        // the names. The schema stays empty when none was written; no default is put in its place.
        result.ddl.schema = schema;
        result.ddl.name = object;
        QString what;
        switch (s.kind) {
            case DropStatement::Kind::Sequence:
                result.ddl.kind = Kind::DropSequence;
                return;
            case DropStatement::Kind::Table:
                // Tested before any text is made, so that a session-private table is dropped by an
                // action and not by a DROP TABLE statement.
                if (catalog_.isSessionPrivateTable(schema, object)) {
                    result.ddl.kind = Kind::DropPrivateTable;
                    return;
                }
                what = QStringLiteral("TABLE");
                break;
            case DropStatement::Kind::View:
                what = QStringLiteral("VIEW");
                break;
            case DropStatement::Kind::Index:
                what = QStringLiteral("INDEX");
                break;
        }
        // Without a schema the name goes out alone, which leaves SQLite to search its attached
        // databases for the object.
        result.text =
            QStringLiteral("DROP ") + what + u' ' +
            (schema.isEmpty() ? sqlIdentifier(s.name.back()) : qualified(schema, s.name.back()));
    }

    void alterTable(const AlterTableStatement& s, Translation& result) {
        checkName(s.table);
        if (catalog_.isSessionPrivateTable(schemaOf(s.table), objectOf(s.table)))
            throw OracleError(14450, QStringLiteral("attempt to access a transactional temp table "
                                                    "already in use"));
        // A table the catalog does not describe is named as written; SQLite finds it or not.
        TableInfo named;
        named.schema = schemaOf(s.table);
        named.name = objectOf(s.table);
        // value_or fills the optional in either case, so the dereferences of table below need no
        // check.
        const std::optional<TableInfo> table =
            catalog_.table(schemaOf(s.table), objectOf(s.table)).value_or(named);
        const QString head = QStringLiteral("ALTER TABLE ") +
                             (table->schema.isEmpty() ? sqlIdentifier(s.table.back())
                                                      : qualified(table->schema, table->name));
        QStringList statements;
        switch (s.action) {
            case AlterTableStatement::Action::AddColumns: {
                // A copy of the known table with all the new columns added, so that a CHECK on one
                // new column can name an old column or another new one.
                TableInfo self = *table;
                for (const ColumnDefinition& c : s.columns)
                    self.columns.append(ColumnInfo{c.name.canonical(), c.type});
                // SQLite adds one column per ALTER TABLE, so ADD (A ..., B ...) becomes two
                // statements, joined with a semicolon at the end. The same holds for DROP COLUMN.
                for (const ColumnDefinition& c : s.columns)
                    statements << head + QStringLiteral(" ADD COLUMN ") + column(c, self);
                break;
            }
            case AlterTableStatement::Action::DropColumns:
                for (const NamePart& c : s.names)
                    statements << head + QStringLiteral(" DROP COLUMN ") + sqlIdentifier(c);
                break;
            case AlterTableStatement::Action::RenameColumn:
                // Relies on names holding exactly the old name and then the new one.
                statements << head + QStringLiteral(" RENAME COLUMN ") + sqlIdentifier(s.names[0]) +
                                  QStringLiteral(" TO ") + sqlIdentifier(s.names[1]);
                break;
            case AlterTableStatement::Action::RenameTable:
                statements << head + QStringLiteral(" RENAME TO ") + sqlIdentifier(s.names[0]);
                break;
        }
        result.text = statements.join(u';');
        // Reports the table under the name it had before the statement, also after RENAME TO.
        result.ddl.schema = table->schema;
        result.ddl.name = table->name;
    }

  private:
    // Creates the table and fills it in two statements, because SQLite's own CREATE TABLE AS would
    // not keep the declared types. The query is rewritten first, so that columnsOf and the INSERT
    // both work from the same tree.
    void createTableAsSelect(CreateTableStatement& s, const TableInfo& self, Translation& result) {
        rewriteQuery(*s.query, catalog_);
        // The new columns take the declarations of what the query yields.
        QVector<ColumnInfo> columns = writer_.columnsOf(*s.query);
        // Column names given in the statement replace those of the query by position; the types
        // stay. A differing count is refused, which also keeps the index below in range.
        if (!s.columns.empty()) {
            if (static_cast<std::size_t>(columns.size()) != s.columns.size())
                throw OracleError(1730, QStringLiteral("invalid number of column names "
                                                       "specified"));
            for (std::size_t i = 0; i < s.columns.size(); ++i)
                columns[static_cast<qsizetype>(i)].name = s.columns[i].name.canonical();
        }
        QStringList definitions;
        QStringList names;
        for (const ColumnInfo& c : columns) {
            const QString name = sqlIdentifier(NamePart{c.name, c.name != c.name.toUpper()});
            names << name;
            // A column whose type is not known, such as a computed one, is declared by its name
            // alone, which SQLite allows.
            definitions << (c.type.name.isEmpty() ? name : name + u' ' + c.type.sqliteText());
        }
        const QString table = qualified(self.schema, self.name);
        // For a query yielding ID and NAME this gives "CREATE TABLE S.T (ID ..., NAME ...);INSERT
        // INTO S.T (ID, NAME) SELECT ...". Both lists come from the same loop, so their order
        // agrees with the query's.
        result.text = QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") +
                      definitions.join(QStringLiteral(", ")) + QStringLiteral(");INSERT INTO ") +
                      table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                      QStringLiteral(") ") + writer_.query(*s.query, false);
        result.ddl.creates = true;
        result.ddl.schema = self.schema;
        result.ddl.name = self.name;
    }

    // SQLite takes a literal or a signed number directly after DEFAULT but wants any other
    // expression in parentheses. The simple cases return early; the rest reach the last line.
    QString defaultValue(const Expr& value, const DeclaredType& type) {
        switch (value.kind) {
            case Expr::Kind::Number:
                return value.text;
            case Expr::Kind::Null:
                return QStringLiteral("NULL");
            case Expr::Kind::String:
                // A CHAR column holds its default padded, as every value it holds.
                if (type.kind == DeclaredType::Kind::Char && type.length > value.text.size())
                    return sqlString(value.text.leftJustified(type.length));
                return sqlString(value.text);
            case Expr::Kind::Unary:
                // Only a minus directly before a number is written bare, as in DEFAULT -1. Other
                // unary expressions leave the switch and get parentheses.
                if (value.text == QLatin1String("-") && value.args[0]->kind == Expr::Kind::Number)
                    return u'-' + value.args[0]->text;
                break;
            default:
                break;
        }
        return u'(' + writer_.expr(value) + u')';
    }

    // Serves column and table constraints alike: an empty column list means the constraint stands
    // behind its column, so the list is left out. The self argument gives CHECK conditions the
    // columns they may name.
    QString constraint(const Constraint& c, const TableInfo& self) {
        QString out;
        if (!c.name.text.isEmpty())
            out = QStringLiteral("CONSTRAINT ") + sqlIdentifier(c.name) + u' ';
        const auto columnList = [](const std::vector<NamePart>& names) {
            QStringList list;
            for (const NamePart& n : names) list << sqlIdentifier(n);
            return QStringLiteral(" (") + list.join(QStringLiteral(", ")) + u')';
        };
        switch (c.kind) {
            case Constraint::Kind::NotNull:
                return out + QStringLiteral("NOT NULL");
            case Constraint::Kind::Null:
                // Columns are nullable unless stated otherwise, so nothing is written, not even
                // the constraint's name; column() skips the empty text.
                return QString();
            case Constraint::Kind::PrimaryKey:
                return out + QStringLiteral("PRIMARY KEY") +
                       (c.columns.empty() ? QString() : columnList(c.columns));
            case Constraint::Kind::Unique:
                return out + QStringLiteral("UNIQUE") +
                       (c.columns.empty() ? QString() : columnList(c.columns));
            case Constraint::Kind::Check:
                return out + QStringLiteral("CHECK (") + writer_.exprInTable(*c.check, self) + u')';
            case Constraint::Kind::ForeignKey:
                // SQLite keeps a foreign key inside one schema file: the table is named alone.
                out += c.columns.empty()
                           ? QString()
                           : QStringLiteral("FOREIGN KEY") + columnList(c.columns) + u' ';
                // A table constraint comes out as "FOREIGN KEY (DEPT_ID) REFERENCES DEPT (ID) ON
                // DELETE CASCADE", a column constraint starts at REFERENCES. Without referenced
                // columns SQLite uses the parent's primary key.
                out += QStringLiteral("REFERENCES ") + sqlIdentifier(c.references.back());
                if (!c.referencedColumns.empty()) out += columnList(c.referencedColumns);
                if (!c.onDelete.isEmpty()) out += QStringLiteral(" ON DELETE ") + c.onDelete;
                return out;
        }
        return out;
    }

    // Writes name, type, date check, default and constraints in that order. The type must follow
    // the name directly, while the parts after it are separate clauses to SQLite.
    QString column(const ColumnDefinition& c, const TableInfo& self) {
        QString out = sqlIdentifier(c.name) + u' ' + c.type.sqliteText();
        // A date column holds dates of the DATE range only: arithmetic that leaves it
        // (SYSDATE + 1e12) is refused on store instead of leaving a number it cannot show.
        if (c.type.kind == DeclaredType::Kind::Date)
            out += u' ' + dateRangeCheck(sqlIdentifier(c.name));
        if (c.defaultValue)
            out += QStringLiteral(" DEFAULT ") + defaultValue(*c.defaultValue, c.type);
        for (const Constraint& constraintOfColumn : c.constraints) {
            const QString text = constraint(constraintOfColumn, self);
            if (!text.isEmpty()) out += u' ' + text;
        }
        return out;
    }

    const TranslationCatalog& catalog_;
    SqlWriter writer_;
};

}  // namespace

void translateDdl(const QString& sql, const Tokens& tokens, std::size_t end,
                  const TranslationCatalog& catalog, Translation& result) {
    Parser parser(sql, tokens, end);
    DdlWriter writer(catalog);
    const Token& first = tokens[0];
    if (first.isWord("COMMENT")) {
        // Parsed only to consume the statement; the result is dropped and nothing is run.
        parser.parseComment();
        result.ddl.kind = Kind::Nothing;
        return;
    }
    // Users and roles are the engine's catalog's, not DDL of the schemas.
    if (first.isWord("DROP") && !tokens[1].isWord("USER") && !tokens[1].isWord("ROLE")) {
        writer.drop(parser.parseDrop(), result);
        return;
    }
    if (first.isWord("ALTER") && tokens[1].isWord("TABLE")) {
        writer.alterTable(parser.parseAlterTable(), result);
        return;
    }
    if (first.isWord("CREATE")) {
        // Only looks ahead to find the kind of object; the parser reads the statement itself. For
        // CREATE OR REPLACE FORCE VIEW the index goes from 1 to 3 to 4 and stops at VIEW.
        std::size_t i = 1;
        if (tokens[i].isWord("OR") && tokens[i + 1].isWord("REPLACE")) i += 2;
        if (tokens[i].isWord("FORCE") || tokens[i].isWord("NOFORCE")) ++i;
        if (tokens[i].isWord("GLOBAL") || tokens[i].isWord("TABLE")) {
            // Kept in a variable because createTable takes a mutable reference and may rewrite the
            // query inside.
            CreateTableStatement table = parser.parseCreateTable();
            writer.createTable(table, result);
            return;
        }
        if (tokens[i].isWord("VIEW")) {
            CreateViewStatement view = parser.parseCreateView();
            writer.createView(view, result);
            return;
        }
        if (tokens[i].isWord("UNIQUE") || tokens[i].isWord("BITMAP") || tokens[i].isWord("INDEX")) {
            writer.createIndex(parser.parseCreateIndex(), result);
            return;
        }
        if (tokens[i].isWord("SEQUENCE")) {
            writer.createSequence(parser.parseCreateSequence(), result);
            return;
        }
    }
    // Other statements (GRANT, REVOKE, RENAME...) as written.
    result.text = rewriteAsWritten(sql, tokens, 0, end);
}

QVector<ColumnInfo> columnsOfDefinition(const QString& columnsSql) {
    QVector<ColumnInfo> columns;
    // The whole list is parsed before the first column is appended, so an OracleError yields an
    // empty result and not a partial one. Other exceptions pass through.
    try {
        const Tokens tokens = tokenize(columnsSql);
        // The parsing range ends before the last token, which is not part of the column list.
        Parser parser(columnsSql, tokens, tokens.size() - 1);
        for (const ColumnDefinition& c : parser.parseColumnDefinitions())
            columns.append(ColumnInfo{c.name.canonical(), c.type});
    } catch (const OracleError&) {
    }
    return columns;
}

}  // namespace hostdb::translate

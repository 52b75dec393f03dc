// Parsing and name resolution of anonymous blocks, without a database.
#include "hostdb/core/OracleError.h"
#include "hostdb/plsql/Parser.h"

#include <gtest/gtest.h>

#include <QHash>

#include <ostream>

// Readable QString output in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace hostdb::plsql {
namespace {

// Parses blocks against a fixed catalog held in memory and inspects the resulting Program, so
// names resolve without a connection. parse() is the common entry: it gives parseBlock() a new
// FakeCatalog, which answers which routines and table columns exist. The tests cover accepted
// blocks, rejected ones and their messages, the references found inside SQL fragments, call
// targets, declared types and truncated text. Program stores statements as token positions in its
// own copy of the text, and refsOf() turns these back into readable strings.
class FakeCatalog : public NameCatalog {
  public:
    // Finds a routine by its full name or by its last parts, in any letter case, and returns the
    // full name. PKG_ORVEK.SET_EMPRESA therefore finds ORVEK.PKG_ORVEK.SET_EMPRESA.
    std::optional<Routine> routine(const QStringList& parts) const override {
        const QString name = parts.join(u'.').toUpper();
        for (auto it = routines.begin(); it != routines.end(); ++it) {
            // The dot in front of the suffix limits matches to whole name parts: EMPRESA alone
            // does not match SET_EMPRESA. With two matches the hash order would decide, so entries
            // should not share their last part.
            if (it.key() == name || it.key().endsWith(u'.' + name)) return Routine{it.key(), *it};
        }
        return std::nullopt;
    }
    // Unlike routine(), this needs the name exactly as stored: ORVEK_VEN.PEDIDO is found, PEDIDO
    // alone is not.
    std::optional<QVector<Column>> tableColumns(const QStringList& parts) const override {
        auto it = tables.find(parts.join(u'.').toUpper());
        // An empty optional means that there is no such table, which differs from a table with an
        // empty column list.
        if (it == tables.end()) return std::nullopt;
        return *it;
    }

    // The kind matters as well as the name: calling the function GET_EMPRESA as a statement must
    // give PLS-00221.
    QHash<QString, RoutineKind> routines{
        {QStringLiteral("ORVEK.SET_NLS_PARAMETERS"), RoutineKind::Procedure},
        {QStringLiteral("ORVEK.PKG_ORVEK.SET_EMPRESA"), RoutineKind::Procedure},
        {QStringLiteral("ORVEK.PKG_ORVEK.GET_EMPRESA"), RoutineKind::Function},
        {QStringLiteral("ORVEK_VEN.PKG_PEDIDO.CANCELAR"), RoutineKind::Procedure},
        {QStringLiteral("ORVEK_VEN.PKG_PEDIDO.VALIDAR_PEDIDO"), RoutineKind::Function},
        {QStringLiteral("ORVEK.PKG_RPL.ENABLE_REPLICATION_MODE"), RoutineKind::Procedure},
        {QStringLiteral("ORVEK.PKG_RPL.DISABLE_REPLICATION_MODE"), RoutineKind::Procedure},
    };
    // Keys are upper case because the lookup converts the name to upper case first. The order of
    // the columns also matters, since a %ROWTYPE record lists its fields in it. T has short column
    // names so that they collide with variables, aliases and labels in the tests below.
    QHash<QString, QVector<Column>> tables{
        {QStringLiteral("ORVEK_VEN.PEDIDO"),
         {Column{QStringLiteral("SEQUENCIAL_PEDIDO"), ColumnType::Number},
          Column{QStringLiteral("SITUACAO"), ColumnType::Text},
          Column{QStringLiteral("DATA_EMISSAO"), ColumnType::Date},
          Column{QStringLiteral("FECHADO"), ColumnType::Number},
          Column{QStringLiteral("SEQUENCIAL_ROMANEIO"), ColumnType::Number},
          Column{QStringLiteral("ORDEM_CARREGAMENTO"), ColumnType::Number}}},
        {QStringLiteral("ORVEK_VEN.ITEM_PEDIDO"),
         {Column{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), ColumnType::Number},
          Column{QStringLiteral("QUANTIDADE"), ColumnType::Number},
          Column{QStringLiteral("DATA_CORTE"), ColumnType::Date}}},
        {QStringLiteral("ORVEK.CACHE_CADASTRO"),
         {Column{QStringLiteral("CNPJ"), ColumnType::Text},
          Column{QStringLiteral("UF"), ColumnType::Text},
          Column{QStringLiteral("XML"), ColumnType::Text},
          Column{QStringLiteral("DATA"), ColumnType::Date}}},
        {QStringLiteral("ORVEK_PCP.LOTE_ENTRADA"),
         {Column{QStringLiteral("ID_LOTE_ENTRADA"), ColumnType::Number},
          Column{QStringLiteral("X"), ColumnType::Number},
          Column{QStringLiteral("TIPO_DOCUMENTO"), ColumnType::Text}}},
        {QStringLiteral("ORVEK.PREFERENCIA_USUARIO"),
         {Column{QStringLiteral("ID_PREFERENCIA_USUARIO"), ColumnType::Number},
          Column{QStringLiteral("USERNAME"), ColumnType::Text},
          Column{QStringLiteral("FORM"), ColumnType::Text},
          Column{QStringLiteral("PREFERENCIA"), ColumnType::Blob}}},
        {QStringLiteral("ORVEK_FIN.TIPO_COMISSAO_IMPOSTO"),
         {Column{QStringLiteral("ID_TIPO_COMISSAO"), ColumnType::Number}}},
        {QStringLiteral("DUAL"), {Column{QStringLiteral("DUMMY"), ColumnType::Text}}},
        {QStringLiteral("T"),
         {Column{QStringLiteral("ID"), ColumnType::Number},
          Column{QStringLiteral("NOME"), ColumnType::Text},
          Column{QStringLiteral("A"), ColumnType::Number},
          Column{QStringLiteral("B"), ColumnType::Number},
          Column{QStringLiteral("X"), ColumnType::Number},
          Column{QStringLiteral("V"), ColumnType::Number}}},
    };
};

Program parse(const QString& text) {
    // The catalog exists only during this call, and tests read the returned Program afterwards, so
    // a Program must not refer back to it.
    FakeCatalog catalog;
    return parseBlock(text, catalog);
}

// Every statement form the system sends parses.
TEST(PlsqlParser, AcceptsTheBlocksTheSystemSends) {
    // Routines and the columns used with %TYPE must be present in FakeCatalog, or the block is
    // rejected as undeclared. The sequence SQ_PREFERENCIA_USUARIO is not in it, and its NEXTVAL
    // must still parse. The blocks also mix letter cases, line breaks and comments in the middle
    // of statements.
    const QStringList blocks = {
        "BEGIN ORVEK.SET_NLS_PARAMETERS; END;",
        "BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;",
        "BEGIN  ORVEK.PKG_RPL.ENABLE_REPLICATION_MODE;END;",
        "/*PRG# 0263*/ begin orvek_ven.pkg_pedido.cancelar(:sequencial_pedido, :data, "
        ":sequencial_motivo ); commit; end;",
        "begin\n delete ORVEK.CACHE_CADASTRO where data <= trunc(sysdate-2);\n"
        " insert into ORVEK.CACHE_CADASTRO(cnpj, uf, xml) values (:pCNPJ, :pUF, :pXML);\nend;",
        "BEGIN\nFOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA\n FROM ORVEK_PCP.LOTE_ENTRADA "
        "LE WHERE LE.X = :SEQUENCIAL_PEDIDO)\n LOOP\n   UPDATE ORVEK_PCP.LOTE_ENTRADA\n      SET "
        "TIPO_DOCUMENTO = :TIPO_DOCUMENTO\n    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;\n END "
        "LOOP;\nEND;",
        "DECLARE\n  V_ERRO VARCHAR2(250) := "
        "ORVEK_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(:SEQUENCIAL_PEDIDO);\nBEGIN\n  IF V_ERRO IS NOT "
        "NULL THEN\n    RAISE_APPLICATION_ERROR(-20001, V_ERRO);\n  END IF;\n  UPDATE "
        "ORVEK_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;\n  "
        "COMMIT;\nEND;",
        "BEGIN UPDATE ORVEK.PREFERENCIA_USUARIO SET PREFERENCIA = :PREFERENCIA WHERE USERNAME = "
        "USER AND FORM = :FORM; IF SQL%NOTFOUND THEN INSERT INTO ORVEK.PREFERENCIA_USUARIO "
        "(ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA) VALUES "
        "(ORVEK.SQ_PREFERENCIA_USUARIO.NEXTVAL, USER, :FORM, :PREFERENCIA); END IF; END;",
        "DECLARE V_ORDEM NUMBER := 0; BEGIN FOR R IN (SELECT SEQUENCIAL_PEDIDO FROM "
        "ORVEK_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :p_sequencial_romaneio ORDER BY "
        "ORDEM_CARREGAMENTO DESC) LOOP V_ORDEM := V_ORDEM + 1; UPDATE ORVEK_VEN.PEDIDO SET "
        "ORDEM_CARREGAMENTO = V_ORDEM WHERE SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO; END LOOP; "
        "COMMIT; END;",
        "BEGIN UPDATE /*PRG #8960*/ ORVEK_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE WHERE "
        "SEQUENCIAL_ITEM_PEDIDO = :ID; BEGIN ORVEK.PKG_RPL.ENABLE_REPLICATION_MODE; UPDATE "
        "ORVEK_VEN.ITEM_PEDIDO SET DATA_CORTE = SYSDATE WHERE SEQUENCIAL_ITEM_PEDIDO = :ID; "
        "ORVEK.PKG_RPL.DISABLE_REPLICATION_MODE; EXCEPTION WHEN OTHERS THEN "
        "ORVEK.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END; COMMIT; END;",
        "DECLARE CURSOR C IS SELECT 1 X FROM DUAL; BEGIN FOR REG IN C LOOP NULL; END LOOP; END;",
        " begin\n DELETE FROM orvek_fin.tipo_comissao_imposto\n  WHERE id_tipo_comissao  = "
        ":id_tipo_comissao ;\n commit;\n end;\n",
        "DECLARE v_n INTEGER := 0; BEGIN <<outer>> LOOP v_n := v_n + 1; EXIT outer WHEN v_n > 3; "
        "END LOOP outer; WHILE v_n > 0 LOOP v_n := v_n - 1; END LOOP; FOR i IN REVERSE 1..3 LOOP "
        "CONTINUE WHEN i = 2; END LOOP; END;",
        "DECLARE e_falha EXCEPTION; PRAGMA EXCEPTION_INIT(e_falha, -20002); v_d "
        "ORVEK_VEN.PEDIDO.DATA_EMISSAO%TYPE; r ORVEK_VEN.PEDIDO%ROWTYPE; BEGIN SELECT * INTO r "
        "FROM ORVEK_VEN.PEDIDO WHERE ROWNUM = 1; v_d := r.DATA_EMISSAO; EXCEPTION WHEN "
        "NO_DATA_FOUND OR TOO_MANY_ROWS THEN NULL; WHEN e_falha THEN RAISE; END;",
    };
    for (const QString& block : blocks) {
        SCOPED_TRACE(block.toStdString());
        EXPECT_NO_THROW(parse(block));
    }
}

// One rejected block. The message is matched as a part, so a case may give just the PLS number or
// the identifier with it.
struct ErrorCase {
    const char* block;
    const char* message;  // expected part of the message
};

TEST(PlsqlParser, RejectsBadBlocksBeforeRunningAnything) {
    // The cases include rules that depend on position: RAISE without a name is valid only in a
    // handler, EXIT only in a loop, and OTHERS must be the last handler. A quote or comment that
    // is never closed is reported as a syntax error, as is text after the final END.
    const std::vector<ErrorCase> cases = {
        {"BEGIN v_x := 1; END;", "PLS-00201: identifier 'V_X' must be declared"},
        {"BEGIN ORVEK.PKG_NADA.FAZ; END;",
         "PLS-00201: identifier 'ORVEK.PKG_NADA.FAZ' must be declared"},
        {"DECLARE v NUMBER; BEGIN v := v_y + 1; END;",
         "PLS-00201: identifier 'V_Y' must be declared"},
        {"DECLARE v NUMBER; BEGIN IF nada THEN NULL; END IF; END;",
         "PLS-00201: identifier 'NADA' must be declared"},
        {"BEGIN RAISE e_sem; END;", "PLS-00201: identifier 'E_SEM' must be declared"},
        {"DECLARE v tabela_nenhuma.col%TYPE; BEGIN NULL; END;",
         "PLS-00201: identifier 'TABELA_NENHUMA.COL' must be declared"},
        {"DECLARE r ORVEK_VEN.PEDIDO%ROWTYPE; BEGIN r.NADA := 1; END;",
         "PLS-00302: component 'NADA' must be declared"},
        {"DECLARE c CONSTANT NUMBER := 1; BEGIN c := 2; END;", "PLS-00363"},
        {"DECLARE c CONSTANT NUMBER; BEGIN NULL; END;", "PLS-00322"},
        {"BEGIN ORVEK.PKG_ORVEK.GET_EMPRESA; END;", "PLS-00221"},
        {"BEGIN SELECT 1 FROM DUAL; END;", "PLS-00428"},
        {"BEGIN RAISE; END;", "PLS-00367"},
        {"BEGIN EXIT; END;", "PLS-00376"},
        {"BEGIN END;", "PLS-00103"},
        {"BEGIN NULL END;", "PLS-00103"},
        {"BEGIN NULL;", "PLS-00103"},
        {"BEGIN IF 1 = 1 THEN NULL; END; END;", "PLS-00103"},
        {"BEGIN NULL; END; garbage", "PLS-00103"},
        {"BEGIN x := 'aberto; END;", "PLS-00103"},
        {"BEGIN NULL; /* sem fim END;", "PLS-00103"},
        {"SELECT 1 FROM DUAL", "PLS-00103"},
        {"DECLARE v VARCHAR2; BEGIN NULL; END;", "PLS-00215"},
        {"DECLARE v NUMBER; v NUMBER; BEGIN NULL; END;", "PLS-00371"},
        {"DECLARE v NUMBER; BEGIN v := 1; EXCEPTION WHEN OTHERS THEN NULL; WHEN NO_DATA_FOUND "
         "THEN NULL; END;",
         "PLS-00370"},
        {"DECLARE v TIPO_INVENTADO; BEGIN NULL; END;",
         "PLS-00201: identifier 'TIPO_INVENTADO' must be declared"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.block);
        try {
            parse(QString::fromUtf8(c.block));
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const OracleError& e) {
            // The code is 6550 for every compile error; what tells them apart is the PLS number in
            // the message.
            EXPECT_EQ(e.code(), 6550);
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message)))
                << e.message().toStdString();
        }
    }
}

TEST(PlsqlParser, UndeclaredIdentifierMessageIsExact) {
    try {
        parse(QStringLiteral("BEGIN v_x := 1; END;"));
        FAIL() << "no error";
    } catch (const OracleError& e) {
        // The position counts from 1: BEGIN fills columns 1 to 5, the space is column 6, and v_x
        // starts at column 7. The PLS message follows on a line of its own.
        EXPECT_EQ(e.text(), QStringLiteral("ORA-06550: line 1, column 7:\nPLS-00201: identifier "
                                           "'V_X' must be declared"));
    }
}

// Describes each reference of a fragment as its kind followed by the source text it covers, such
// as "var CODIGO" or "field R.ID", in the order in which the fragment holds them.
QStringList refsOf(const Program& p, const Fragment& f) {
    QStringList out;
    for (const Ref& r : f.refs) {
        QString kind;
        // A kind not listed here would leave the word empty, and the comparison with the expected
        // list would fail.
        switch (r.kind) {
            case Ref::Kind::Variable:
                kind = QStringLiteral("var");
                break;
            case Ref::Kind::Field:
                kind = QStringLiteral("field");
                break;
            case Ref::Kind::Bind:
                kind = QStringLiteral("bind");
                break;
            case Ref::Kind::SqlAttribute:
                kind = QStringLiteral("sql%");
                break;
            case Ref::Kind::CursorAttribute:
                kind = QStringLiteral("cursor%");
                break;
            case Ref::Kind::Boolean:
                kind = QStringLiteral("bool");
                break;
            case Ref::Kind::SqlCode:
                kind = QStringLiteral("sqlcode");
                break;
            case Ref::Kind::SqlErrm:
                kind = QStringLiteral("sqlerrm");
                break;
            // Marks text such as "INTO V", the keyword together with its target, which belongs to
            // PL/SQL and not to the query.
            case Ref::Kind::Drop:
                kind = QStringLiteral("drop");
                break;
        }
        // first and last are token indexes, both inclusive, while begin and end are offsets in the
        // text. Since mid() takes a length, the start of the first token is subtracted from the
        // end of the last, and a reference of several tokens such as R.ID comes out whole.
        const QString text = p.text.mid(p.tokens[static_cast<size_t>(r.first)].begin,
                                        p.tokens[static_cast<size_t>(r.last)].end -
                                            p.tokens[static_cast<size_t>(r.first)].begin);
        out.append(kind + u' ' + text);
    }
    return out;
}

// One block and the references expected in it, in source order.
struct RefCase {
    const char* block;  // the first statement of the body is examined
    QStringList refs;
};

// Inside embedded SQL a name that is a column of a table in scope is the column, as Oracle
// compiles it, even where a variable has the same name; other names are the block's variables
// and fields. Tables, aliases, the column lists of INSERT and the targets of UPDATE ... SET
// stay as written.
TEST(PlsqlParser, FindsVariablesInsideEmbeddedSql) {
    // CODIGO is not a column of T, so both uses are the variable. In the EXISTS case, ID and NOME
    // belong to T of the outer query, so the search goes through the enclosing queries before the
    // variables, and only W remains. B.ID names the block label and reaches the variable past the
    // column ID. The FROM inside EXTRACT introduces no table, so V stays a variable there.
    const std::vector<RefCase> cases = {
        {"DECLARE CODIGO NUMBER; BEGIN UPDATE T SET ID = CODIGO + 1, X = :B WHERE ID = "
         "CODIGO; END;",
         {"var CODIGO", "bind :B", "var CODIGO"}},
        {"DECLARE ID NUMBER; BEGIN INSERT INTO T (ID, NOME) VALUES (ID, 'x'); END;", {"var ID"}},
        {"DECLARE T NUMBER; BEGIN DELETE FROM T WHERE T.A = T; END;", {"var T"}},
        {"BEGIN FOR R IN (SELECT 1 ID FROM DUAL) LOOP UPDATE T SET ID = R.ID WHERE T.ID = "
         "R.ID; END LOOP; END;",
         {"field R.ID", "field R.ID"}},
        // T has a column V: both V of the WHERE are that column, none is the variable.
        {"DECLARE V NUMBER; BEGIN SELECT COUNT(*) AS V INTO V FROM T X WHERE X.V = V; END;",
         {"drop INTO V"}},
        {"DECLARE ID NUMBER; W NUMBER; BEGIN SELECT COUNT(*) INTO W FROM T WHERE ID = W AND "
         "EXISTS (SELECT 1 FROM DUAL WHERE DUMMY = NOME || ID); END;",
         {"drop INTO W", "var W"}},
        {"<<B>> DECLARE ID NUMBER; BEGIN DELETE FROM T WHERE ID = B.ID; END;", {"var B.ID"}},
        {"DECLARE V DATE; BEGIN SELECT EXTRACT(YEAR FROM V) INTO V FROM DUAL; END;",
         {"var V", "drop INTO V"}},
        {"BEGIN UPDATE T SET A = 1; IF SQL%NOTFOUND OR SQLCODE = 0 OR TRUE THEN NULL; END IF; "
         "END;",
         {}},
    };
    for (const RefCase& c : cases) {
        SCOPED_TRACE(c.block);
        const Program p = parse(QString::fromUtf8(c.block));
        // The body has at least one statement, because an empty one is rejected with PLS-00103.
        const Statement& first = *p.block->body.front();
        // For a cursor loop the fragment of interest is the statement inside the loop, where R.ID
        // is used, not the loop itself.
        const Fragment& f =
            first.kind == Statement::Kind::CursorLoop ? first.body.front()->expr : first.expr;
        // The order is compared too: "var V" comes before "drop INTO V" because EXTRACT stands in
        // front of the INTO.
        EXPECT_EQ(refsOf(p, f), c.refs);
    }
    // The same block as the last case, whose first statement has no references; this time the
    // condition of the IF after it is examined, where the names are used outside SQL.
    const Program p =
        parse(QStringLiteral("BEGIN UPDATE T SET A = 1; IF SQL%NOTFOUND OR SQLCODE = 0 OR TRUE "
                             "THEN NULL; END IF; END;"));
    EXPECT_EQ(refsOf(p, p.block->body.at(1)->conditions.front()),
              (QStringList{"sql% SQL%NOTFOUND", "sqlcode SQLCODE", "bool TRUE"}));
}

TEST(PlsqlParser, ProcedureCallsResolveThroughTheCatalog) {
    // Written in lower case, and the second call without its schema, to show that the stored names
    // come from the catalog and not from the text.
    const Program p = parse(
        QStringLiteral("DECLARE v NUMBER := 1; BEGIN orvek_ven.pkg_pedido.cancelar(:a, v, v + 1); "
                       "pkg_orvek.set_empresa(2); END;"));
    const Statement& cancel = *p.block->body.at(0);
    EXPECT_EQ(cancel.kind, Statement::Kind::Call);
    EXPECT_EQ(cancel.name, QStringLiteral("ORVEK_VEN.PKG_PEDIDO.CANCELAR"));
    // Stops the test on a wrong count, before the arguments are used by index.
    ASSERT_EQ(cancel.args.size(), 3u);
    ASSERT_TRUE(cancel.argTargets.at(0).has_value());
    // An argument that is just a bind or a variable has a target, a place where the procedure can
    // return a value.
    EXPECT_EQ(cancel.argTargets.at(0)->kind, Target::Kind::Bind);
    ASSERT_TRUE(cancel.argTargets.at(1).has_value());
    EXPECT_EQ(cancel.argTargets.at(1)->name, QStringLiteral("V"));
    // v + 1 is an expression with nowhere to store a result, so it has no target.
    EXPECT_FALSE(cancel.argTargets.at(2).has_value());
    // The full name comes from FakeCatalog::routine(), which matches on the last parts of a name.
    EXPECT_EQ(p.block->body.at(1)->name, QStringLiteral("ORVEK.PKG_ORVEK.SET_EMPRESA"));
    // Bind names are kept in upper case and without the colon.
    EXPECT_EQ(p.binds, QStringList{QStringLiteral("A")});
}

TEST(PlsqlParser, DeclaredTypes) {
    // Each variable takes a different form of declaration; the indexes below follow this order, a
    // at 0 to i at 8.
    const Program p = parse(QStringLiteral(
        "DECLARE a NUMBER(10,2); b VARCHAR2(5 CHAR); c INTEGER; d DATE; e BOOLEAN := TRUE; "
        "f a%TYPE; g ORVEK_VEN.PEDIDO.SITUACAO%TYPE; h ORVEK_VEN.PEDIDO%ROWTYPE; "
        "i CONSTANT NUMBER := 3; BEGIN NULL; END;"));
    const auto& d = p.block->declarations;
    // Must hold before the indexes 0 to 8 are used.
    ASSERT_EQ(d.size(), 9u);
    EXPECT_EQ(d[0]->type.base, VarType::Base::Number);
    EXPECT_EQ(d[0]->type.precision, 10);
    EXPECT_EQ(d[0]->type.scale, 2);
    EXPECT_EQ(d[1]->type.base, VarType::Base::Text);
    // The length is taken from VARCHAR2(5 CHAR) without its unit.
    EXPECT_EQ(d[1]->type.length, 5);
    EXPECT_EQ(d[2]->type.base, VarType::Base::Integer);
    EXPECT_EQ(d[3]->type.base, VarType::Base::Date);
    EXPECT_EQ(d[4]->type.base, VarType::Base::Boolean);
    // f is declared as a%TYPE and so takes the base and scale of NUMBER(10,2) from a variable of
    // the same block.
    EXPECT_EQ(d[5]->type.base, VarType::Base::Number);
    EXPECT_EQ(d[5]->type.scale, 2);
    // Here %TYPE refers to a table column, and the type comes from the catalog, where SITUACAO is
    // text.
    EXPECT_EQ(d[6]->type.base, VarType::Base::Text);
    EXPECT_EQ(d[7]->type.base, VarType::Base::Record);
    // The fields follow the order of the columns in the catalog.
    EXPECT_EQ(d[7]->type.fields,
              (QStringList{"SEQUENCIAL_PEDIDO", "SITUACAO", "DATA_EMISSAO", "FECHADO",
                           "SEQUENCIAL_ROMANEIO", "ORDEM_CARREGAMENTO"}));
    EXPECT_TRUE(d[8]->constant);
}

}  // namespace
}  // namespace hostdb::plsql

namespace hostdb::plsql {
namespace {

// Malformed text gets an ORA-06550 error, never a crash: every prefix of a rich block and a
// few odd inputs.
TEST(PlsqlParser, NeverCrashesOnTruncatedText) {
    // Holds many constructs at once, so that cutting it at each position ends the text inside a
    // string, a comment, a label, a declaration or a nested statement.
    const QString block = QStringLiteral(
        "<<principal>> DECLARE v_n NUMBER(10, 2) := 0; v_t VARCHAR2(20) DEFAULT 'x''y'; "
        "CURSOR c (p NUMBER) IS SELECT ID FROM T WHERE ID > p; e EXCEPTION; "
        "PRAGMA EXCEPTION_INIT(e, -20001); BEGIN FOR r IN c(1) LOOP v_n := v_n + r.ID; END LOOP; "
        "FOR i IN REVERSE 1..3 LOOP EXIT WHEN i = 2; END LOOP; IF v_n > 1 THEN NULL; ELSIF "
        "v_n IS NULL THEN RAISE e; ELSE v_t := CASE WHEN v_n = 0 THEN 'z' END; END IF; SELECT "
        "COUNT(*) INTO v_n FROM T; UPDATE T SET A = v_n WHERE B = :B; /* fim */ COMMIT; "
        "EXCEPTION WHEN e THEN RAISE; WHEN OTHERS THEN ROLLBACK; END principal;");
    // The offset just after the last END, 3 being the length of that word. A text cut before this
    // point cannot be a complete block.
    const qsizetype lastEnd = block.lastIndexOf(QStringLiteral("END")) + 3;
    // Runs from the empty text up to and including the whole block, hence <= and not <.
    for (qsizetype n = 0; n <= block.size(); ++n) {
        try {
            // Either outcome is accepted here: success is checked against the cut position, and an
            // error against its code.
            parse(block.left(n));
            // Only the whole block parses, with or without its label and last semicolon.
            const QString rest = block.mid(lastEnd, n - lastEnd).trimmed();
            // After END only nothing, the full label, or the label and semicolon may remain; a
            // partial label such as "princ" does not match the opening one and must fail. The test
            // on n comes first because for a shorter text the length given to mid() is negative
            // and rest has no meaning.
            EXPECT_TRUE(n >= lastEnd &&
                        (rest.isEmpty() || rest == u"principal" || rest == u"principal;"))
                << block.left(n).toStdString();
        } catch (const OracleError& e) {
            // Only OracleError is caught, so an exception of another type fails the test instead
            // of passing as a syntax error.
            EXPECT_EQ(e.code(), 6550) << block.left(n).toStdString();
        }
    }
    // Inputs that end or go wrong at the first tokens: no text, a colon without a name, a letter
    // outside ASCII, an open quoted identifier and a control character.
    for (const QString& odd : {QString(), QStringLiteral(";"), QStringLiteral("BEGIN"),
                               QStringLiteral("BEGIN :"), QStringLiteral("BEGIN ção := 1; END;"),
                               QStringLiteral("BEGIN \"x := 1; END;"), QStringLiteral("\x01")}) {
        SCOPED_TRACE(odd.toStdString());
        // Checks the type of the exception only, not its code or message.
        EXPECT_THROW(parse(odd), OracleError);
    }
}

}  // namespace
}  // namespace hostdb::plsql

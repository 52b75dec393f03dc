// Exception handlers, RAISE, RAISE_APPLICATION_ERROR, user-defined exceptions, SQLCODE and
// SQLERRM.
#include "BlockTestSupport.h"

namespace hostdb::test {
namespace {

// Runs blocks that raise errors and checks where each one ends up. Handled errors are observed
// through :R, where the handler stores SQLCODE, SQLERRM or a marker word. Unhandled ones are
// caught as OracleError and compared by text, and compile errors must also leave the item table
// unchanged.
class ExceptionsTest : public BlockTest {};

TEST_F(ExceptionsTest, HandledErrors) {
    struct Case {
        const char* block;
        const char* expected;
    };
    // Inside a block SQLCODE keeps its sign, so a duplicate key gives -1, while a user-defined
    // exception without a number gives 1. An error in a nested block's declarations goes to the
    // enclosing block's handlers, not to its own, hence 'declaracao'. When a handler itself
    // handles a second error, SQLERRM returns to the first one afterwards: "ORA-20001: a", not
    // "b".
    const Case cases[] = {
        {"BEGIN RAISE_APPLICATION_ERROR(-20001, 'Pedido ' || 5 || ' recusado'); EXCEPTION WHEN "
         "OTHERS THEN :R := SQLCODE || ' ' || SQLERRM; END;",
         "-20001 ORA-20001: Pedido 5 recusado"},
        {"DECLARE v NUMBER; BEGIN v := 1 / 0; EXCEPTION WHEN ZERO_DIVIDE THEN :R := 'zero'; "
         "END;",
         "zero"},
        {"BEGIN INSERT INTO ORVEK_VEN.BLOCO_PEDIDO (ID) VALUES (1); EXCEPTION WHEN "
         "DUP_VAL_ON_INDEX THEN :R := SQLCODE; END;",
         "-1"},
        {"DECLARE e_meu EXCEPTION; BEGIN RAISE e_meu; EXCEPTION WHEN e_meu THEN :R := SQLCODE "
         "|| ' ' || SQLERRM; END;",
         "1 User-Defined Exception"},
        {"DECLARE e_app EXCEPTION; PRAGMA EXCEPTION_INIT(e_app, -20002); BEGIN "
         "RAISE_APPLICATION_ERROR(-20002, 'dois'); EXCEPTION WHEN e_app THEN :R := SQLERRM; END;",
         "ORA-20002: dois"},
        {"BEGIN BEGIN RAISE NO_DATA_FOUND; EXCEPTION WHEN NO_DATA_FOUND THEN :R := 'dentro'; "
         "END; :R := :R || ' e fora'; END;",
         "dentro e fora"},
        {"BEGIN BEGIN RAISE_APPLICATION_ERROR(-20003, 'x'); EXCEPTION WHEN NO_DATA_FOUND THEN :R "
         ":= 'errado'; END; EXCEPTION WHEN OTHERS THEN :R := 'externo ' || SQLCODE; END;",
         "externo -20003"},
        {"BEGIN BEGIN RAISE_APPLICATION_ERROR(-20004, 'y'); EXCEPTION WHEN OTHERS THEN :R := "
         "'limpou'; RAISE; END; EXCEPTION WHEN OTHERS THEN :R := :R || ' ' || SQLERRM; END;",
         "limpou ORA-20004: y"},
        {"BEGIN DECLARE v VARCHAR2(1) := 'longo'; BEGIN :R := 'interno'; EXCEPTION WHEN OTHERS "
         "THEN :R := 'errado'; END; EXCEPTION WHEN VALUE_ERROR THEN :R := 'declaracao'; END;",
         "declaracao"},
        {"BEGIN RAISE_APPLICATION_ERROR(-20001, 'a'); EXCEPTION WHEN NO_DATA_FOUND OR "
         "TOO_MANY_ROWS THEN :R := 'errado'; WHEN OTHERS THEN :R := 'outros'; END;",
         "outros"},
        {"BEGIN BEGIN RAISE_APPLICATION_ERROR(-20001, 'a'); EXCEPTION WHEN OTHERS THEN "
         "BEGIN RAISE_APPLICATION_ERROR(-20002, 'b'); EXCEPTION WHEN OTHERS THEN NULL; END; :R "
         ":= SQLERRM; END; END;",
         "ORA-20001: a"},
        {"BEGIN :R := SQLCODE || ' ' || SQLERRM; END;",
         "0 ORA-0000: normal, successful completion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(result(QString::fromUtf8(c.block)), QString::fromUtf8(c.expected));
    }
}

TEST_F(ExceptionsTest, UnhandledErrorsLeaveTheBlock) {
    struct Case {
        const char* block;
        const char* text;
    };
    // A user-defined exception that nobody handles leaves the block as ORA-06510, since it has no
    // number of its own. Numbers outside the range for applications, such as -1, are replaced by
    // ORA-21000. A bare RAISE keeps the original error, while a new RAISE_APPLICATION_ERROR in a
    // handler replaces it; the older text survives only because the handler appends SQLERRM.
    const Case cases[] = {
        {"BEGIN RAISE_APPLICATION_ERROR(-20001, 'Pedido sem itens'); END;",
         "ORA-20001: Pedido sem itens"},
        {"DECLARE v_erro VARCHAR2(250) := 'Limite excedido'; BEGIN IF v_erro IS NOT NULL THEN "
         "RAISE_APPLICATION_ERROR(-20001, v_erro); END IF; END;",
         "ORA-20001: Limite excedido"},
        {"BEGIN RAISE_APPLICATION_ERROR(-20999, NULL); END;", "ORA-20999: "},
        {"BEGIN RAISE_APPLICATION_ERROR(-1, 'x'); END;",
         "ORA-21000: error number argument to raise_application_error of -1 is out of range"},
        {"DECLARE e_meu EXCEPTION; BEGIN RAISE e_meu; END;",
         "ORA-06510: PL/SQL: unhandled user-defined exception"},
        {"BEGIN RAISE NO_DATA_FOUND; END;", "ORA-01403: no data found"},
        {"BEGIN :R := 1; EXCEPTION WHEN OTHERS THEN NULL; END; ", nullptr},
        {"BEGIN RAISE_APPLICATION_ERROR(-20005, 'original'); EXCEPTION WHEN OTHERS THEN RAISE; "
         "END;",
         "ORA-20005: original"},
        {"BEGIN RAISE_APPLICATION_ERROR(-20005, 'x'); EXCEPTION WHEN OTHERS THEN "
         "RAISE_APPLICATION_ERROR(-20006, 'traduzido: ' || SQLERRM); END;",
         "ORA-20006: traduzido: ORA-20005: x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // A null text marks the block that must finish without an error; it has to be skipped
        // here, because there is no error for errorOf() to return.
        if (c.text == nullptr) {
            EXPECT_NO_THROW(run(QString::fromUtf8(c.block)));
            continue;
        }
        EXPECT_EQ(errorOf(QString::fromUtf8(c.block)).text(), QString::fromUtf8(c.text));
    }
}

TEST_F(ExceptionsTest, CompileErrorsRunNothing) {
    struct Case {
        const char* block;
        const char* message;
    };
    // Each block puts a DELETE in front of the faulty part, so running statements while still
    // compiling would show in the item count. The third has its undeclared name in a handler that
    // would not even be reached, and it must still be rejected.
    const Case cases[] = {
        {"BEGIN DELETE ORVEK_VEN.BLOCO_ITEM; v_x := 1; END;",
         "PLS-00201: identifier 'V_X' must be declared"},
        {"BEGIN DELETE ORVEK_VEN.BLOCO_ITEM; ORVEK.PKG_NAO_EXISTE.FAZ(1); END;",
         "PLS-00201: identifier 'ORVEK.PKG_NAO_EXISTE.FAZ' must be declared"},
        {"BEGIN DELETE ORVEK_VEN.BLOCO_ITEM; EXCEPTION WHEN OTHERS THEN :R := nada; END;",
         "PLS-00201: identifier 'NADA' must be declared"},
        {"BEGIN DELETE ORVEK_VEN.BLOCO_ITEM END;", "PLS-00103"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        const OracleError e = errorOf(QString::fromUtf8(c.block));
        // The PLS number is found only in the message; the code is the general one for
        // compilation.
        EXPECT_EQ(e.code(), 6550);
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.text().toStdString();
        // Both items remain, so the DELETE had no effect.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.BLOCO_ITEM")).toInt(), 2);
    }
}

}  // namespace
}  // namespace hostdb::test

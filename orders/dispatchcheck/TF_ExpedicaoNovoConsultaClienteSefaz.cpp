/*
 * Walks the orders of a load list and decides for each whether its client is in order with the
 * state tax authority, asking F_SEFAZ only about type "J" clients not already blocked. The caller
 * enters through gerenciaConsultaClienteSefaz, which opens the window modally when there are
 * orders to check. Showing the window clears the last run, and its first activation starts
 * ConsultaRomaneio. The outcome stays in bloqueado, sMsg and qtdeNaoConsultado for the caller to
 * read afterwards. validarPedidosSemConsulta is a separate step that obtains permission to release
 * orders left unconsulted.
 */
#include "orders/dispatchcheck/TF_ExpedicaoNovoConsultaClienteSefaz.h"

#include "frame/datamodule/LibraryQuery.h"
#include "frame/global/DatabaseRoutines.h"
#include "orders/dispatchcheck/TF_ExpedicaoLogin.h"
#include "orders/sefaz/TF_SEFAZ.h"
#include "platform/core/Clock.h"
#include "platform/core/FormatFloat.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/Create.h"
#include "platform/ui/Dialogs.h"

#include <QFont>
#include <QTextEdit>

#include <algorithm>
#include <memory>

namespace orders {

using namespace platform::ui;
using frame::LibraryQuery;

const QColor TF_ExpedicaoNovoConsultaClienteSefaz::kPreto = QColor(0, 0, 0);
const QColor TF_ExpedicaoNovoConsultaClienteSefaz::kVerde = QColor(0, 128, 0);
const QColor TF_ExpedicaoNovoConsultaClienteSefaz::kVermelho = QColor(255, 0, 0);

namespace {

// The inner widths are 8, 31, 17 and 12 characters. The 31 of the client column are 8 for the
// code, 1 for the hyphen and 22 for the name.
const QString kRegua =
    QStringLiteral("+--------+-------------------------------+-----------------+------------+");
const QString kCabecalho =
    QStringLiteral("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |");
// Each ending follows a prefix that already closes the client column, so it must fill exactly 17
// and 12 characters for the bars to line up.
const QString kHabilitado = QStringLiteral(" HABILITADO      |     NÃO    |");
const QString kBloqueado = QStringLiteral(" BLOQUEADO       |     SIM    |");
const QString kIsento = QStringLiteral(" ISENTO          |     NÃO    |");
const QString kNaoConsultadoBloqueado = QStringLiteral(" NAO CONSULTADO  |     SIM    |");
const QString kNaoConsultado = QStringLiteral(" NAO CONSULTADO  |     NÃO    |");
const QString kErroConsulta = QStringLiteral("***ERRO NA CONSULTA A SEFAZ***");
const QString kSemPermissao = QStringLiteral("Usuário sem permissão para Liberar Romaneio");

// Every statement gets a query of its own, freed at the end of its scope, so the lookups and
// writes made inside the loop leave the open order query alone.
std::unique_ptr<LibraryQuery> novaQuery() {
    return std::make_unique<LibraryQuery>();
}

// Right-aligns in 8 places, so 1234 gets four leading spaces. A longer number is not cut and
// pushes the rest of the line to the right.
QString alinhado(double numero) {
    return QStringLiteral("%1").arg(static_cast<qlonglong>(numero), 8);
}

// The memo as the occurrence keeps it: each line of the reply ended by CR LF.
QString linhasDoArquivo(const QString& xml) {
    // CR LF must be replaced before the lone CR, or one line break would turn into two.
    QString texto = xml;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Without this, the split would give an empty last piece and the file an extra blank line.
    // Only one break is removed: "a", LF, "b", LF becomes "a", CR LF, "b", CR LF.
    if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
    QString arquivo;
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        arquivo += linha + QStringLiteral("\r\n");
    return arquivo;
}

}  // namespace

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(Component* owner)
    : forms::TF_Single_Form5(owner) {
    SetName(QStringLiteral("F_ExpedicaoNovoConsultaClienteSefaz"));
    SetCaption(QStringLiteral("Consulta Cliente Sefaz"));
    SetBorderStyle(BorderStyle::bsDialog);
    SetClientWidth(640);
    SetClientHeight(420);

    pnlConsulta = Create<Panel>(this, "pnlConsulta", this);
    pnlConsulta->SetAlign(Align::alTop);
    pnlConsulta->SetHeight(48);
    pnlConsulta->SetBevelOuter(BevelKind::bvNone);
    lblConsultandoRomaneio = Create<Label>(this, "lblConsultandoRomaneio", pnlConsulta);
    lblConsultandoRomaneio->SetBounds(8, 6, 620, 16);
    barraProgressoConsulta = Create<ProgressBar>(this, "barraProgressoConsulta", pnlConsulta);
    barraProgressoConsulta->SetBounds(8, 24, 620, 16);

    redtResultado = Create<RichEdit>(this, "redtResultado", this);
    redtResultado->SetAlign(Align::alClient);
    redtResultado->SetReadOnly(true);
    // When the control is not backed by a QTextEdit, the text still appears, only without this
    // styling.
    if (auto* edit = qobject_cast<QTextEdit*>(redtResultado->Widget())) {
        // The table lines up in columns only in a fixed-pitch font.
        QFont fixa(QStringLiteral("DejaVu Sans Mono"));
        // If the named font is not installed, the hint makes Qt look for another fixed-pitch one.
        fixa.setStyleHint(QFont::Monospace);
        fixa.setPointSize(9);
        edit->setFont(fixa);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // A wrapped line would break the columns, so a long one scrolls sideways instead.
        edit->setLineWrapMode(QTextEdit::NoWrap);
    }

    // FormActivate is introduced by this class rather than overriding a base handler, so it has to
    // be bound by hand.
    bindEvent(OnActivate, this, &TF_ExpedicaoNovoConsultaClienteSefaz::FormActivate);
}

// ConsultaRomaneio calls F_SEFAZ without testing it, so this must have run before any check
// starts.
void TF_ExpedicaoNovoConsultaClienteSefaz::FormCreate(Component* sender) {
    forms::TF_Single_Form5::FormCreate(sender);
    F_SEFAZ = new TF_SEFAZ(this);
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormDestroy(Component* sender) {
    forms::TF_Single_Form5::FormDestroy(sender);
    delete F_SEFAZ;
    F_SEFAZ = nullptr;
}

// Clearing on show also resets consultaFeita_, which is what lets the next activation run the
// check.
void TF_ExpedicaoNovoConsultaClienteSefaz::FormShow(Component* sender) {
    forms::TF_Single_Form5::FormShow(sender);
    LimpaConsulta();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormActivate(Component*) {
    // Once per show: coming back from a message or the error form must not write again.
    if (consultaFeita_) return;
    // Set before the check, because a dialog closed during it can activate the window again. It
    // also stays set after an error, so a failed check is not repeated until the window is shown
    // anew.
    consultaFeita_ = true;
    try {
        executaConsultaSefaz();
    } catch (...) {
        // As an error escaping an event handler: the error form shows it, the window stays.
        Application().HandleException(std::current_exception());
    }
}

// Resets the display and the once-per-show flag only; the results the caller reads are reset by
// ConsultaRomaneio.
void TF_ExpedicaoNovoConsultaClienteSefaz::LimpaConsulta() {
    consultaFeita_ = false;
    barraProgressoConsulta->SetPosition(0);
    lblConsultandoRomaneio->SetCaption(QString());
    redtResultado->Clear();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::executaConsultaSefaz() {
    ConsultaRomaneio(romaneioConsulta);
}

// The number is stored before the window opens because the check starts from an activation event,
// which carries no load list.
void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio) {
    romaneioConsulta = romaneio;
    if (ExistemPedidosConsulta(romaneio)) {
        ShowModal();
        return;
    }
    // The check does not run on this path, so without these lines the caller would read the flag
    // and the count of an earlier load list.
    bloqueado = false;
    qtdeNaoConsultado = 0;
}

// Adds up the categories' flags, a null one counting as 1: flags 0, null and 1 give 2 and
// therefore true, while all zeros give false. ConsultaRomaneio also filters by dispatch place, so
// it can still find nothing after a true here.
bool TF_ExpedicaoNovoConsultaClienteSefaz::ExistemPedidosConsulta(double romaneio) {
    auto query = novaQuery();
    query->SQL().Add(QStringLiteral("SELECT SUM(NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1)) QTDE"));
    query->SQL().Add(QStringLiteral("FROM ORVEK_VEN.PEDIDO PD,"));
    query->SQL().Add(QStringLiteral("ORVEK_VEN.CATEGORIA_PEDIDO CP"));
    query->SQL().Add(
        QStringLiteral("WHERE PD.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"));
    query->SQL().Add(QStringLiteral("AND PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    query->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsFloat(romaneio);
    query->Open();
    return !query->IsEmpty() && query->FieldByName(QStringLiteral("QTDE")).AsFloat() > 0;
}

QString TF_ExpedicaoNovoConsultaClienteSefaz::TipoUltimoBloqueio(double cliente) {
    auto query = novaQuery();
    query->SQL().Add(QStringLiteral("SELECT /*PRG #9001*/ TIPO"));
    query->SQL().Add(QStringLiteral("FROM ORVEK_FIN.HISTORICO_BLOQUEIO_CLIENTE"));
    query->SQL().Add(QStringLiteral("WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    // Newest first, with the id deciding between rows of the same moment. Only the first row is
    // read, so a later row of another type overrides an older block.
    query->SQL().Add(QStringLiteral("ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC"));
    query->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(cliente);
    query->Open();
    if (query->IsEmpty()) return QStringLiteral("N");
    return query->FieldByName(QStringLiteral("TIPO")).AsString();
}

// Clients 15 and 27 give "15", CR, "27". A client with two blocked orders is listed twice, since
// the entries follow orders.
void TF_ExpedicaoNovoConsultaClienteSefaz::AnotaBloqueado(double cliente) {
    bloqueado = true;
    if (!sMsg.isEmpty()) sMsg += QLatin1Char('\r');
    sMsg += QString::number(static_cast<qlonglong>(cliente));
}

void TF_ExpedicaoNovoConsultaClienteSefaz::EscreveLinha(const QString& linha, const QColor& cor) {
    redtResultado->AddLine(linha, cor);
}

void TF_ExpedicaoNovoConsultaClienteSefaz::GravaOcorrencia(double cliente, const QString& cgc,
                                                           const QString& xml) {
    auto query = novaQuery();
    query->SQL().Add(QStringLiteral("INSERT /*PRG #9001*/ INTO ORVEK_FIN.OCORRENCIA_CLIENTE ("));
    query->SQL().Add(
        QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, "
                       "TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, "
                       "USUARIO, NOME_ARQUIVO, ARQUIVO)"));
    query->SQL().Add(
        QStringLiteral("VALUES (ORVEK_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, "
                       ":CODIGO_CLIENTE, SYSDATE, 'Z', 0, 'Consulta Automática Sefaz', "
                       "SYSDATE, USER, :NOME_ARQUIVO, :ARQUIVO)"));
    query->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(cliente);
    platform::data::Param& nome = query->ParamByName(QStringLiteral("NOME_ARQUIVO"));
    platform::data::Param& arquivo = query->ParamByName(QStringLiteral("ARQUIVO"));
    // Without a reply the occurrence is still recorded, with both the file name and the file null.
    if (xml.isEmpty()) {
        nome.Clear();
        arquivo.Clear();
    } else {
        // The name is the CGC as stored followed by day, month and year: "123" on 5 March 2024
        // gives "12305032024.xml".
        nome.SetAsString(cgc + platform::core::Clock::now().toString(QStringLiteral("ddMMyyyy")) +
                         QStringLiteral(".xml"));
        arquivo.SetAsMemo(linhasDoArquivo(xml));
    }
    query->ExecSQL();
}

// Type 'B' is the value ConsultaRomaneio tests in the latest history row, so the block written
// here is what later checks of this client go by.
void TF_ExpedicaoNovoConsultaClienteSefaz::GravaBloqueio(double cliente) {
    auto query = novaQuery();
    query->SQL().Add(
        QStringLiteral("INSERT /*PRG #9001*/ INTO ORVEK_FIN.HISTORICO_BLOQUEIO_CLIENTE ("));
    query->SQL().Add(
        QStringLiteral("ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, "
                       "USUARIO, TIPO_MOTIVO)"));
    query->SQL().Add(
        QStringLiteral("VALUES (ORVEK_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, "
                       "SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ', 'B', "
                       ":CODIGO_CLIENTE, USER, 7)"));
    query->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(cliente);
    query->ExecSQL();
}

// The check stores "H" for a client enabled or exempt, "B" for one found blocked and "N" when no
// answer came.
void TF_ExpedicaoNovoConsultaClienteSefaz::AtualizaSituacaoPedido(double pedido,
                                                                  const QString& situacao) {
    auto query = novaQuery();
    query->SQL().Add(QStringLiteral("UPDATE /*PRG #9001*/ ORVEK_VEN.PEDIDO SET"));
    query->SQL().Add(QStringLiteral("SITUACAO_SEFAZ_EXPEDICAO = :SITUACAO"));
    query->SQL().Add(QStringLiteral("WHERE SEQUENCIAL_PEDIDO = :PEDIDO"));
    query->ParamByName(QStringLiteral("SITUACAO")).SetAsString(situacao);
    query->ParamByName(QStringLiteral("PEDIDO")).SetAsFloat(pedido);
    query->ExecSQL();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::ConsultaRomaneio(double romaneio) {
    bloqueado = false;
    qtdeNaoConsultado = 0;
    sMsg.clear();

    // Orders the check did not reach count as not consulted: an error that stops the walk
    // must not let the load list go as if every client had been cleared.
    int total = -1;
    // Counts the orders whose handling has ended, whatever the outcome; the outer handler uses it
    // to work out how many were never reached.
    int concluidos = 0;
    try {
        auto pedidos = novaQuery();
        pedidos->SQL().Add(QStringLiteral("SELECT /*PRG #9001*/ PD.SEQUENCIAL_PEDIDO,"));
        pedidos->SQL().Add(QStringLiteral("PD.CODIGO_EMPRESA,"));
        pedidos->SQL().Add(QStringLiteral("CL.CODIGO_CLIENTE,"));
        pedidos->SQL().Add(QStringLiteral("CL.CGC,"));
        pedidos->SQL().Add(QStringLiteral("CL.UF,"));
        pedidos->SQL().Add(QStringLiteral(
            "SUBSTR(RPAD(nvl(CL.NOME_FANTAZIA, ' '), 22, ' '), 1, 22) NOME_FANTASIA,"));
        pedidos->SQL().Add(QStringLiteral("CL.TIPO_PESSOA,"));
        // The window function repeats the row count on every row, so the total is known from the
        // first one without a second query.
        pedidos->SQL().Add(QStringLiteral("COUNT(1) OVER() TOTAL"));
        pedidos->SQL().Add(QStringLiteral("FROM ORVEK_FIN.CLIENTE CL,"));
        pedidos->SQL().Add(QStringLiteral("ORVEK_VEN.PEDIDO PD,"));
        pedidos->SQL().Add(QStringLiteral("ORVEK_VEN.CATEGORIA_PEDIDO CP,"));
        pedidos->SQL().Add(QStringLiteral("ORVEK_VEN.ROMANEIO RM"));
        pedidos->SQL().Add(QStringLiteral("WHERE CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE"));
        pedidos->SQL().Add(
            QStringLiteral("AND PD.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"));
        pedidos->SQL().Add(QStringLiteral("AND PD.SEQUENCIAL_ROMANEIO = RM.SEQUENCIAL_ROMANEIO"));
        pedidos->SQL().Add(QStringLiteral("AND PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
        pedidos->SQL().Add(QStringLiteral("AND NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1"));
        // In a load list with dispatch place 'M', only the orders marked 'L' are checked.
        pedidos->SQL().Add(QStringLiteral("AND (RM.LOCAL_EXPEDICAO <> 'M' OR"));
        pedidos->SQL().Add(
            QStringLiteral("(RM.LOCAL_EXPEDICAO = 'M' AND PD.LOCAL_EXPEDICAO = 'L'))"));
        pedidos->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsFloat(romaneio);
        pedidos->Open();

        // A normal end, not an error: the counters stay at zero and the window only shows the
        // message.
        if (pedidos->IsEmpty()) {
            redtResultado->SetText(QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR"));
            return;
        }
        // Until this line total is -1, which tells the outer handler that the number of orders was
        // not yet known.
        total = static_cast<int>(pedidos->FieldByName(QStringLiteral("TOTAL")).AsInteger());
        barraProgressoConsulta->SetMax(total);
        lblConsultandoRomaneio->SetCaption(QStringLiteral("Consultando o Romaneio... ") +
                                           platform::core::FloatToStr(romaneio));
        EscreveLinha(kRegua, kPreto);
        EscreveLinha(kCabecalho, kPreto);
        EscreveLinha(kRegua, kPreto);

        while (!pedidos->Eof()) {
            barraProgressoConsulta->StepBy(1);
            const double pedido =
                pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsFloat();
            const double cliente = pedidos->FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat();
            const QString cgc = pedidos->FieldByName(QStringLiteral("CGC")).AsString();
            const QString prefixo =
                QLatin1Char('|') + alinhado(pedido) + QLatin1Char('|') + alinhado(cliente) +
                QLatin1Char('-') +
                pedidos->FieldByName(QStringLiteral("NOME_FANTASIA")).AsString() + QLatin1Char('|');

            // An existing block settles the matter before anything else, whatever the person type
            // and without asking the authority.
            if (TipoUltimoBloqueio(cliente) == QLatin1String("B")) {
                EscreveLinha(prefixo + kNaoConsultadoBloqueado, kVermelho);
                AnotaBloqueado(cliente);
            } else if (pedidos->FieldByName(QStringLiteral("TIPO_PESSOA")).AsString() !=
                       QLatin1String("J")) {
                // A client of any type but "J" is not consulted and counts as enabled.
                AtualizaSituacaoPedido(pedido, QStringLiteral("H"));
                EscreveLinha(prefixo + kHabilitado, kVerde);
            } else {
                try {
                    // 0 means enabled and 1 blocked. Any other result is split further down by
                    // whether a status came back or the company has no parameters for the check.
                    const int resultado = F_SEFAZ->ConsultaCNPJ(
                        cgc, pedidos->FieldByName(QStringLiteral("UF")).AsString(),
                        pedidos->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat());
                    // A reference to F_SEFAZ's own data, not a copy, so it has to be used before
                    // the next order's consultation.
                    const TXMLCadastro& cadastro = F_SEFAZ->XMLCadastro;
                    // Recorded before the result is judged, so a consultation that brought no
                    // answer leaves a trace too.
                    GravaOcorrencia(cliente, cgc, cadastro.XML);
                    if (resultado == 0) {
                        AtualizaSituacaoPedido(pedido, QStringLiteral("H"));
                        EscreveLinha(prefixo + kHabilitado, kVerde);
                    } else if (resultado == 1) {
                        GravaBloqueio(cliente);
                        AtualizaSituacaoPedido(pedido, QStringLiteral("B"));
                        EscreveLinha(prefixo + kBloqueado, kVermelho);
                        AnotaBloqueado(cliente);
                    } else if (!cadastro.SituacaoRetorno.isEmpty() || F_SEFAZ->SemParametrosNFe()) {
                        // An answer the authority gave, or a company that does not use the check.
                        AtualizaSituacaoPedido(pedido, QStringLiteral("H"));
                        EscreveLinha(prefixo + kIsento, kVerde);
                    } else {
                        // No answer: the client was not cleared.
                        AtualizaSituacaoPedido(pedido, QStringLiteral("N"));
                        EscreveLinha(prefixo + kNaoConsultado, kVermelho);
                        qtdeNaoConsultado += 1;
                    }
                } catch (const EAbort&) {
                    // An abort ends the whole walk and must not pass for the failure of a single
                    // order.
                    throw;
                } catch (...) {
                    // Any other error, including one from the writes above, costs only this order:
                    // it is counted as not consulted and the walk goes on.
                    EscreveLinha(kErroConsulta, kVermelho);
                    qtdeNaoConsultado += 1;
                }
            }
            // Also reached after a caught error. That order is already in qtdeNaoConsultado, and
            // counting it as concluded keeps the outer handler from adding it again.
            ++concluidos;
            pedidos->Next();
        }
        EscreveLinha(kRegua, kPreto);
    } catch (...) {
        // With 10 orders and 4 concluded, an error in the fifth adds 6. If the query itself
        // failed, total is still -1 and the minimum of 1 applies, so a stopped check never looks
        // complete.
        qtdeNaoConsultado += std::max(1, total - concluidos);
        // When the window runs the check, FormActivate catches this and hands it to the error
        // form.
        throw;
    }
}

// An unknown user, a null flag or any value but 1 means no permission.
bool TF_ExpedicaoNovoConsultaClienteSefaz::PodeLiberarSemConsulta(const QString& usuario) {
    auto query = novaQuery();
    query->SQL().Add(QStringLiteral("SELECT LIBERA_PEDIDO_SEM_SINTEGRA FROM ORVEK_RH.FUNCIONARIO"));
    query->SQL().Add(QStringLiteral("WHERE USERNAME = :USERNAME"));
    query->ParamByName(QStringLiteral("USERNAME")).SetAsString(usuario.trimmed());
    query->Open();
    if (query->IsEmpty()) return false;
    const platform::data::Field& libera =
        query->FieldByName(QStringLiteral("LIBERA_PEDIDO_SEM_SINTEGRA"));
    return !libera.IsNull() && libera.AsInteger() == 1;
}

// The two refusals differ: a current user without the right aborts the caller's action, while a
// failed or unauthorised second login returns false.
bool TF_ExpedicaoNovoConsultaClienteSefaz::validarPedidosSemConsulta() {
    if (!PodeLiberarSemConsulta(frame::UsuarioBanco())) {
        MessageDlg(kSemPermissao, MsgDlgType::mtWarning, mbOK);
        // Abort throws, so the login dialog is never offered to a user without the right.
        Abort();
    }
    QString usuario;
    int conectou = 0;
    try {
        // The deleter frees the dialog on every way out of the block, so the result and the user
        // name are copied out while it still exists.
        std::unique_ptr<TF_ExpedicaoLogin, FreeDeleter> login(CreateForm<TF_ExpedicaoLogin>(this));
        login->ShowModal();
        conectou = login->Conectou;
        usuario = login->current_user;
    } catch (...) {
        // Any failure of the dialog ends the action silently instead of reaching the error form.
        Abort();
    }
    // Covers both a cancelled dialog and a login that did not succeed.
    if (conectou != 1) return false;
    // The second person must hold the right too.
    if (!PodeLiberarSemConsulta(usuario)) {
        MessageDlg(kSemPermissao, MsgDlgType::mtWarning, mbOK);
        return false;
    }
    return true;
}

}  // namespace orders

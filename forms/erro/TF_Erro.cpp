/*
 * Turns an uncaught exception into a modal message. Translate takes the text out of the exception
 * and picks the path: most errors go to a database function for a readable text, while those
 * marked CTB_ONLINE lead to a list of accounting inconsistencies. When the database cannot help,
 * the original text is shown instead, so a failure in here does not hide the first error.
 * sMensagemTecnica keeps that original text for the copy command.
 */
#include "forms/erro/TF_Erro.h"

#include "forms/erro/TF_ProcessarContabilizacaoInconsistencia.h"
#include "frame/datamodule/LibraryQuery.h"
#include "frame/exports/ExportBoundary.h"
#include "platform/data/Query.h"
#include "platform/data/TextLines.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/Create.h"
#include "platform/ui/Dialogs.h"

#include <QVBoxLayout>

namespace forms {

using namespace platform::ui;

TF_Erro::TF_Erro(Component* owner) : Form(owner) {
    SetName(QStringLiteral("F_Erro"));
    SetCaption(QStringLiteral("Mensagem"));
    SetBorderStyle(BorderStyle::bsNone);
    SetPosition(FormPosition::poScreenCenter);
    SetClientWidth(479);
    SetClientHeight(208);

    PopupMenu1 = Create<PopupMenu>(this, "PopupMenu1");
    // The items are created with PopupMenu1 as their parent, so the menu has to exist first.
    Copiarinformaestcnicas1 = Create<MenuItem>(this, "Copiarinformaestcnicas1", PopupMenu1,
                                               "Copiar informações técnicas");
    // Enter closes the message through this item's shortcut; the click handler is the one of the
    // OK button.
    Fechar1 = Create<MenuItem>(this, "Fechar1", PopupMenu1, "Fechar", ShortCut(VK_RETURN));

    Memo1 = Create<Memo>(this, "Memo1", this);
    Memo1->SetReadOnly(true);
    Memo1->SetWordWrap(true);
    Memo1->SetPopupMenu(PopupMenu1);

    SpeedButton1 = Create<SpeedButton>(this, "SpeedButton1", this, "&OK");

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 24, 24, 16);
    // The memo has stretch 1 and the button 0, so spare height goes to the text. The margins leave
    // 431 of the 479 units in width and 168 of the 208 in height for both.
    layout->addWidget(Memo1->Widget(), 1);
    layout->addWidget(SpeedButton1->Widget(), 0, Qt::AlignRight);
    SetContentLayout(layout);

    bindClick(SpeedButton1, this, &TF_Erro::SpeedButton1Click);
    bindClick(Fechar1, this, &TF_Erro::SpeedButton1Click);
    bindClick(Copiarinformaestcnicas1, this, &TF_Erro::Copiarinformaestcnicas1Click);
}

void TF_Erro::Translate(Component*, std::exception_ptr error) {
    // A null pointer carries no error, and an abort is a deliberate silent stop, so neither opens
    // the form.
    if (!error || IsAbort(error)) return;
    const QString message = frame::ErrorMessage(error);
    // The marker is searched in the untranslated text, anywhere in it and with exact case.
    if (!message.contains(QStringLiteral("CTB_ONLINE"))) {
        ShowTranslated(message);
        return;
    }
    try {
        ProcessaInconsistenciasContabeis();
    } catch (...) {
        // An abort raised while the list was being handled ends quietly, as it does for the first
        // error.
        if (IsAbort(std::current_exception())) return;
        // Without the list (the host's accounting package failing, the connection lost) the
        // user still reads the error itself.
        ShowUntranslated(message);
    }
}

void TF_Erro::ProcessaInconsistenciasContabeis() {
    // The pieces are joined without line breaks, so the two leading spaces are what separates
    // BEGIN from the package name. An error in this first block leaves the method at once, before
    // there is a form to free.
    ExecutaBloco(QStringLiteral("BEGIN") +
                 QStringLiteral("  ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
                 QStringLiteral("END;"));
    // An error is held here instead of leaving at once, so the form is freed and the clearing
    // block runs before it goes on to Translate.
    std::exception_ptr failure;
    try {
        F_ProcessarContabilizacaoInconsistencia =
            CreateForm<TF_ProcessarContabilizacaoInconsistencia>(&Application());
        platform::data::Query& inconsistencias =
            F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
        // The list's own FormCreate opens the same query. Closing it first makes Open run the
        // statement again, so the count below is taken from the rows just recorded.
        inconsistencias.Close();
        inconsistencias.Open();
        // With no rows there is no list to read, and the method goes straight to the clearing.
        if (inconsistencias.RecordCount() > 0) F_ProcessarContabilizacaoInconsistencia->ShowModal();
    } catch (...) {
        failure = std::current_exception();
    }
    // The list goes and the session's inconsistencies are cleared whatever happened above.
    TF_ProcessarContabilizacaoInconsistencia* lista = F_ProcessarContabilizacaoInconsistencia;
    // The global is emptied before the form is freed, so it does not go on pointing at a form that
    // is gone. It can be null already when creating the form failed, hence the test below.
    F_ProcessarContabilizacaoInconsistencia = nullptr;
    if (lista) lista->Free();
    ExecutaBloco(QStringLiteral("BEGIN") +
                 QStringLiteral("  ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
                 QStringLiteral("  DELETE ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO;") +
                 QStringLiteral("END;"));
    // Translate catches this and shows the message of the first error, not of this one.
    if (failure) std::rethrow_exception(failure);
}

// Each block gets a query of its own, which goes away on return and on an exception, so no
// statement text is left over for the next block.
void TF_Erro::ExecutaBloco(const QString& bloco) {
    frame::LibraryQuery query;
    query.SQL().Add(bloco);
    query.ExecSQL();
}

// Both texts are the same here, so the copied report repeats the message under its two headings.
void TF_Erro::ShowUntranslated(const QString& message) {
    sMensagemTecnica = message;
    Memo1->SetText(message);
    ShowModal();
}

void TF_Erro::ShowTranslated(const QString& message) {
    // Kept before the database is asked, so the copy command has the original text even when the
    // translation fails.
    sMensagemTecnica = message;
    try {
        frame::LibraryQuery query;
        query.SQL().Add(
            QStringLiteral("select orvek.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        // The message goes in as a parameter, not as part of the statement, so quotes inside an
        // error text cannot break the SQL.
        query.ParamByName(QStringLiteral("1")).SetAsString(message);
        query.Open();
        const platform::data::Field& mensagem = query.FieldByName(QStringLiteral("mensagem"));
        Memo1->SetText(mensagem.IsNull() ? QString() : mensagem.AsString());
    } catch (...) {
        // Without a translation (the connection lost, the host's function failing) the user
        // still reads the error itself.
        Memo1->SetText(message);
    }
    // Stands outside the try, so the form shows with either text and an error while showing it is
    // not mistaken for a failed translation.
    ShowModal();
}

void TF_Erro::SpeedButton1Click(Component*) {
    // Setting a modal result ends ShowModal, which lets Translate return to the application.
    SetModalResult(mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click(Component*) {
    // The text on screen and the original one are copied together under separate headings, so
    // whoever receives the report can match what the user saw to the database's own message.
    platform::data::TextLines lines;
    lines.Add(QStringLiteral("****** Mensagem Exibida ******"));
    lines.Add(Memo1->Text());
    lines.Add(QString());
    lines.Add(QStringLiteral("****** Mensagem Técnica ******"));
    lines.Add(sMensagemTecnica);
    SetClipboardText(lines.Text());
}

}  // namespace forms

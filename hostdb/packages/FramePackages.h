#pragma once

#include <QString>

namespace hostdb {

class PackageRegistry;

// The host routines the frame of every library calls:
//   ORVEK.SET_NLS_PARAMETERS                 session settings (Brazilian formats)
//   ORVEK.PKG_ORVEK.SET_EMPRESA(n) / GET_EMPRESA   the session's company (default 1)
//   ORVEK.PKG_ORVEK.SET_PROGRAMA(p) / GET_PROGRAMA the program the host has open
//   ORVEK.PKG_ORVEK.GET_NO_INSERT / GET_NO_UPDATE / GET_NO_DELETE
//        1 when the current user is denied that right in the current program, else 0; read
//        from ORVEK.PERMISSAO_USUARIO (a row for the program wins over the row for '*')
//   ORVEK.PKG_ERRO.MENSAGEM_ERRO(text)       the error text as the user reads it
//   ORVEK.PERMISSAO_EMPRESA(codigo)          1 when ORVEK.USUARIO_EMPRESA lets the user use
//                                            the company, else 0
void registerFramePackages(PackageRegistry& registry);

// The message MENSAGEM_ERRO gives for a raw error text: Oracle errors the user can act on in
// Portuguese, an application error (ORA-20000..20999) as its own message, anything else as is.
QString translateErrorMessage(const QString& text);

// Keys of the per-session package state.
namespace packagestate {
inline const char* const kEmpresa = "ORVEK.PKG_ORVEK.EMPRESA";
inline const char* const kPrograma = "ORVEK.PKG_ORVEK.PROGRAMA";
inline const char* const kNlsDateFormat = "NLS_DATE_FORMAT";
inline const char* const kNlsNumericCharacters = "NLS_NUMERIC_CHARACTERS";
}  // namespace packagestate

}  // namespace hostdb

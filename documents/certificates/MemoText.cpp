#include "documents/certificates/MemoText.h"

#include "documents/certificates/HostAdapters.h"
#include "platform/core/Text.h"

namespace documents {

MemoPreservado::MemoPreservado(orvek::HostMemo& memo, Devolve devolve)
    : memo_(memo), texto_(memo.Text()) {
    if (devolve == Devolve::Aparado) texto_ = ToHost(platform::core::Trim(FromHost(texto_)));
}

MemoPreservado::~MemoPreservado() {
    try {
        memo_.SetText(texto_);
    } catch (...) {
        // The host's memo refused its own text back; nothing more can be done here.
    }
}

LinhasDoMemo MostraNoMemo(orvek::HostMemo& memo, const QString& texto, int maximo) {
    memo.SetText(ToHost(texto));
    LinhasDoMemo resultado;
    resultado.linhas = Lines(memo);
    if (resultado.linhas.size() <= maximo) {
        resultado.texto = texto;
        return resultado;
    }
    resultado.linhas = resultado.linhas.mid(0, maximo);
    // A shown line holds no line break: when the text goes on with one (CR LF, CR or LF), that
    // break ended the line before, and the break after the last line kept stays with it.
    const auto quebraEm = [&texto](qsizetype posicao) -> qsizetype {
        if (texto.mid(posicao, 2) == QStringLiteral("\r\n")) return 2;
        if (posicao < texto.size() &&
            (texto[posicao] == QLatin1Char('\r') || texto[posicao] == QLatin1Char('\n')))
            return 1;
        return 0;
    };
    qsizetype posicao = 0;
    for (qsizetype i = 0; i < resultado.linhas.size(); ++i) {
        if (i > 0) posicao += quebraEm(posicao);
        posicao += resultado.linhas[i].size();
    }
    posicao += quebraEm(posicao);
    resultado.texto = texto.left(posicao);
    return resultado;
}

}  // namespace documents

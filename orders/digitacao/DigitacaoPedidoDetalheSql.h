#pragma once
// The statements of the order detail screen: its own datasets and the small questions its
// show, activation, tabs and control-state rules ask the database.

#include <QStringList>

namespace orders::digitacao {

// The order's items (:SEQUENCIAL_PEDIDO) with their product and the values the grid shows.
QStringList SqlItemPedidoDetalhe();
QStringList SqlInsertItemPedido();
QStringList SqlModifyItemPedido();
QStringList SqlModifyItemPedidoComissao();
QStringList SqlDeleteItemPedido();
// The order's gross weight (:SEQUENCIAL_PEDIDO).
QStringList SqlPeso();
// The client entity :CODIGO_ENTIDADE as company :CODIGO_EMPRESA sees it.
QStringList SqlCliente();
QStringList SqlEntidade();
// An active link of representative :REPRESENTANTE with the client entity :ENTIDADE_CLIENTE.
QStringList SqlClienteDoRepresentante();
QStringList SqlRegioesRepresentante();
// The representatives of client entity :ENTIDADE_CLIENTE in region :REGIAO.
QStringList SqlRepresentantesDoCliente();
QStringList SqlEnderecoEntidade();
QStringList SqlEnderecoCliente();
// Representative entity :CODIGO_ENTIDADE_REPRESENTANTE in a region with users (:REGIAO and
// :USUARIO narrow it when not null).
QStringList SqlRepresentanteNaRegiao();
// ... member of a team of the database user (:EQUIPE narrows it when not null).
QStringList SqlRepresentanteNaEquipe();
QStringList SqlDadosRepresentante();
// The client's address and delivery places.
QStringList SqlLocalEntrega();
QStringList SqlCategoria();
// The freight modalities offered to client :CODIGO_CLIENTE of company :CODIGO_EMPRESA.
QStringList SqlModalidadePadrao();
QStringList SqlValidaBotaoSolicitaCredito();
QStringList SqlHistoricoReentrega();
QStringList SqlItemComissao();

// The state of client :P_CODIGO_CLIENTE.
QStringList SqlUfCliente();
// The representative linked to the database user.
QStringList SqlRepresentanteUsuario();
QStringList SqlVisualizaFrete();
// Whether client :CLIENTE has a species permitted for condition :SEQUENCIAL_CONDICAO_PAGAMENTO.
QStringList SqlEspeciePermitidaCliente();
// The number of distinct such species.
QStringList SqlQuantidadeEspeciesPermitidas();
QStringList SqlOrdemTransferencia();
QStringList SqlEspeciesCliente();
QStringList SqlEspecieDoCliente();
QStringList SqlEspecieDoRepresentante();
QStringList SqlEquipesRepresentante();
QStringList SqlEquipeUsuario();
QStringList SqlIndiceTabela();
QStringList SqlQuantidadeItens();
QStringList SqlDistribuicaoGerada();
QStringList SqlNotaAutorizada();
QStringList SqlNotaDenegada();

}  // namespace orders::digitacao

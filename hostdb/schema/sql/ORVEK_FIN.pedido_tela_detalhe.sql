-- Order detail: the client's freight modality, freight charge and limit kind ('D' per day),
-- its delivery places, the agent's type ('S', 'G' may choose the agent of an order) and
-- default form of sale, and the agents' commission current account.

ALTER TABLE ORVEK_FIN.CLIENTE ADD CODIGO_MODALIDADE_FRETE NUMBER(1);
ALTER TABLE ORVEK_FIN.CLIENTE ADD COBRAR_FRETE_VENDA NUMBER(1) DEFAULT 0;
ALTER TABLE ORVEK_FIN.CLIENTE ADD TIPO_LIMITE_PEDIDO VARCHAR2(1);

CREATE TABLE ORVEK_FIN.LOCAL_ENTREGA (
  SEQUENCIAL_LOCAL_ENTREGA  NUMBER(10) NOT NULL PRIMARY KEY,
  CODIGO_CLIENTE            NUMBER(10) NOT NULL,
  NUMERO_MATRICULA          VARCHAR2(20),
  CNPJ_COBRANCA             VARCHAR2(18),
  RAZAO_SOCIAL              VARCHAR2(100),
  ENDERECO                  VARCHAR2(100),
  NUMERO                    VARCHAR2(10),
  BAIRRO                    VARCHAR2(60),
  CIDADE                    VARCHAR2(60),
  CEP                       VARCHAR2(9),
  UF                        VARCHAR2(2)
);

ALTER TABLE ORVEK_FIN.REPRESENTANTE ADD TIPO_AGENTE VARCHAR2(1);
ALTER TABLE ORVEK_FIN.REPRESENTANTE ADD VENDA_PADRAO VARCHAR2(1);

-- Kinds of commission entry; 'C' credits the agent, anything else debits.
CREATE TABLE ORVEK_FIN.ESPECIE_COMISSAO (
  SEQUENCIAL_ESPECIE_COMISSAO  NUMBER(10) NOT NULL PRIMARY KEY,
  NOME                         VARCHAR2(60),
  OPERACAO                     VARCHAR2(1)
);

CREATE TABLE ORVEK_FIN.CONTA_CORRENTE_AGENTE (
  ID_CONTA_CORRENTE_AGENTE     NUMBER(10) NOT NULL PRIMARY KEY,
  SEQUENCIAL_PEDIDO            NUMBER(10),
  SEQUENCIAL_ESPECIE_COMISSAO  NUMBER(10),
  CODIGO_REPRESENTANTE         NUMBER(10),
  DATA_CRIACAO                 DATE,
  DATA                         DATE,
  DOCUMENTO                    VARCHAR2(30),
  SEQUENCIAL_TITULO_LIBERACAO  NUMBER(10),
  VALOR_BASE                   NUMBER(14,2),
  ALIQUOTA_COMISSAO            NUMBER(7,4),
  VALOR                        NUMBER(14,2)
);

-- Order detail: what the order detail screen reads besides the order list's registers: the
-- company's category filter and credit-analysis switch, the users allowed to ask for credit,
-- the category's sub-operation, remittance and reserved-numbering flags, the members of each
-- sales team, the entity's trade name, and the redelivery bulletins of an order.

ALTER TABLE ORVEK_VEN.PARAMETROS ADD FILTRO_CATEGORIA_PEDIDO NUMBER(1) DEFAULT 0;
ALTER TABLE ORVEK_VEN.PARAMETROS ADD ATIVAR_CONTROLE_ANALI_CREDITO NUMBER(1) DEFAULT 0;

-- Who may open a credit request, per company.
CREATE TABLE ORVEK_VEN.PERMISSAO_ANALISE_CREDITO (
  CODIGO_EMPRESA     NUMBER(5) NOT NULL,
  USUARIO            VARCHAR2(30) NOT NULL,
  SOLICITAR_CREDITO  NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_PERMISSAO_ANALISE_CREDITO PRIMARY KEY (CODIGO_EMPRESA, USUARIO)
);

-- 'EXP' export; whether the category's invoices need a remittance invoice; whether they take
-- a reserved invoice number.
ALTER TABLE ORVEK_VEN.CATEGORIA_PEDIDO ADD SUB_OPERACAO VARCHAR2(3);
ALTER TABLE ORVEK_VEN.CATEGORIA_PEDIDO ADD GERAR_NOTA_REMESSA NUMBER(1) DEFAULT 0;
ALTER TABLE ORVEK_VEN.CATEGORIA_PEDIDO ADD UTILIZA_NUMERACAO_NF_RESERVADA NUMBER(1) DEFAULT 0;

-- The representatives that belong to a sales team.
CREATE TABLE ORVEK_VEN.EQUIPE_VENDA_MEMBRO (
  ID_EQUIPE_VENDA       NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE  NUMBER(10) NOT NULL,
  CONSTRAINT PK_EQUIPE_VENDA_MEMBRO PRIMARY KEY (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE)
);

ALTER TABLE ORVEK_VEN.ENTIDADE ADD FANTASIA VARCHAR2(60);

-- Redelivery: the return reasons, the occurrence bulletins of returned orders ('R' redelivery)
-- and the delivery attempts of each order.
CREATE TABLE ORVEK_VEN.MOTIVO_DEVOLUCAO_VENDA (
  ID_MOTIVO_DEVOLUCAO  NUMBER(10) NOT NULL PRIMARY KEY,
  CODIGO               VARCHAR2(10),
  DESCRICAO            VARCHAR2(100)
);

CREATE TABLE ORVEK_VEN.BOLETIM_OCORRENCIA_DEV (
  ID_BOLETIM_OCORRENCIA  NUMBER(10) NOT NULL PRIMARY KEY,
  SEQUENCIAL_PEDIDO      NUMBER(10) NOT NULL,
  ID_MOTIVO_DEVOLUCAO    NUMBER(10),
  OPERACAO               VARCHAR2(1),
  OBSERVACAO             VARCHAR2(4000),
  USUARIO                VARCHAR2(30),
  DATA                   DATE
);

CREATE TABLE ORVEK_VEN.CONTROLE_PEDIDO_ENTREGAS (
  ID_CONTROLE_PEDIDO_ENTREGA      NUMBER(10) NOT NULL PRIMARY KEY,
  SEQUENCIAL_PEDIDO               NUMBER(10) NOT NULL,
  ID_BOLETIM_OCORRENCIA           NUMBER(10),
  SEQUENCIAL_ROMANEIO_REENTREGA   NUMBER(10),
  DATA                            DATE
);

-- An item's label ('CANCELADO' once cut out of the order) and the product's units per package.
ALTER TABLE ORVEK_VEN.ITEM_PEDIDO ADD ROTULO VARCHAR2(20);
ALTER TABLE ORVEK_VEN.PRODUTO ADD QUANTIDADE_EMBALAGEM NUMBER(10,3);

-- The entity's postal code and registration, and the view of entities the look-ups read
-- (a view names the tables of its own schema without the schema).
ALTER TABLE ORVEK_VEN.ENTIDADE ADD CEP VARCHAR2(9);
ALTER TABLE ORVEK_VEN.ENTIDADE ADD CPF_CNPJ VARCHAR2(18);
CREATE VIEW ORVEK_VEN.V_ENTIDADE AS
  SELECT ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, CPF_CNPJ, CEP, ATIVA FROM ENTIDADE;

-- The commercial sections of a client, each with its price table.
CREATE TABLE ORVEK_VEN.SECAO_COMERCIAL_CLIENTE (
  ID_SECAO_COMERCIAL       NUMBER(10) NOT NULL,
  CODIGO_CLIENTE           NUMBER(10) NOT NULL,
  SEQUENCIAL_TABELA_PRECO  NUMBER(10)
);

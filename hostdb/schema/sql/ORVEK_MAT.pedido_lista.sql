-- What the order list shows of an order's invoices: the electronic invoice's situation
-- ('G' generated, 'I' authorized, 'C' cancelled, 'R' denied; NULL without an electronic
-- invoice), the species and the document model; and the incoming invoices a client's returns
-- came with, which an order may refer to.

ALTER TABLE ORVEK_MAT.NOTA_SAIDA ADD SITUACAO_NFE VARCHAR2(1);
ALTER TABLE ORVEK_MAT.NOTA_SAIDA ADD ESPECIE VARCHAR2(5);
ALTER TABLE ORVEK_MAT.NOTA_SAIDA ADD CODIGO_MODELO_DOCUMENTO VARCHAR2(2);

CREATE INDEX ORVEK_MAT.IX_NOTA_SAIDA_PEDIDO ON ORVEK_MAT.NOTA_SAIDA (SEQUENCIAL_PEDIDO);

CREATE TABLE ORVEK_MAT.NOTA_ENTRADA (
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10) NOT NULL PRIMARY KEY,
  NOTA_ENTRADA             NUMBER(10) NOT NULL,
  SERIE                    VARCHAR2(3) DEFAULT '1',
  CODIGO_EMPRESA           NUMBER(5) NOT NULL,
  CODIGO_CLIENTE           NUMBER(10),
  DATA_ENTRADA             DATE
);

-- Store rooms of a company.
CREATE TABLE ORVEK_MAT.ALMOXARIFADO (
  CODIGO_ALMOXARIFADO  NUMBER(10) NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA       NUMBER(5) NOT NULL,
  DESCRICAO            VARCHAR2(60) NOT NULL
);

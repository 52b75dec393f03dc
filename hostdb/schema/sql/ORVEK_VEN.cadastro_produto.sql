-- Products as orders and invoices carry them, with what inspection documents print of them:
-- the description for the certificate, the kind of volume, edibility and the inspection
-- number; and the certificate compositions that print one product as several lines.

CREATE TABLE ORVEK_VEN.PRODUTO (
  SEQUENCIAL_PRODUTO      NUMBER(10) NOT NULL PRIMARY KEY,
  CODIGO_PRODUTO          VARCHAR2(20) NOT NULL,
  DESCRICAO_FATURAMENTO   VARCHAR2(100) NOT NULL,
  DESCRICAO_CERTIFICADO   VARCHAR2(100),
  ESPECIE_VOLUME          VARCHAR2(20),
  EMBALAGEM               VARCHAR2(40),
  UNIDADE_MEDIDA          VARCHAR2(6) DEFAULT 'KG',
  COMESTIVEL              NUMBER(1) DEFAULT 1,
  SIF                     NUMBER(6),
  ATIVO                   NUMBER(1) DEFAULT 1,
  DESCRICAO               VARCHAR2(100),
  PESO_LIQUIDO            NUMBER(14,3),
  CODIGO_UNIDADE_MEDIDA   VARCHAR2(6),
  CODIGO_UNIDADE_PESO     VARCHAR2(6),
  CONSTRAINT UK_PRODUTO_CODIGO UNIQUE (CODIGO_PRODUTO)
);

-- A product printed on certificates as several lines: each line's description, the quantity
-- factor (0 keeps the invoice's quantity) and the share of the weight in percent (0 keeps the
-- invoice's weight).
CREATE TABLE ORVEK_VEN.COMPOSICAO_CERTIFICADO (
  ID_COMPOSICAO_CERTIFICADO  NUMBER(10) NOT NULL PRIMARY KEY,
  SEQUENCIAL_PRODUTO         NUMBER(10) NOT NULL,
  DESCRICAO                  VARCHAR2(100) NOT NULL,
  QUANTIDADE                 NUMBER(12,4) DEFAULT 0,
  PERCENTUAL                 NUMBER(7,4) DEFAULT 0,
  CONSTRAINT FK_COMPOSICAO_CERT_PRODUTO FOREIGN KEY (SEQUENCIAL_PRODUTO)
    REFERENCES PRODUTO (SEQUENCIAL_PRODUTO)
);

CREATE SEQUENCE ORVEK_VEN.SQ_COMPOSICAO_CERTIFICADO START WITH 1000 INCREMENT BY 1;

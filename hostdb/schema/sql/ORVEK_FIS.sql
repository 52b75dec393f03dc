-- Schema ORVEK_FIS: companies and accounting.
-- Foreign keys stay inside one schema: each schema is its own SQLite file, and SQLite does
-- not enforce a foreign key that points into another attached file.

CREATE TABLE ORVEK_FIS.EMPRESA (
  CODIGO_EMPRESA  NUMBER(5) NOT NULL PRIMARY KEY,
  RAZAO_SOCIAL    VARCHAR2(100) NOT NULL,
  NOME_FANTASIA   VARCHAR2(60),
  CNPJ            VARCHAR2(18),
  UF              VARCHAR2(2),
  INCIDE_IPI      NUMBER(1) DEFAULT 0,
  LOGOTIPO        BLOB
);

-- Problems found while posting documents to the ledger; filled by the host's accounting
-- package, listed and cleared by the inconsistency form.
CREATE TABLE ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA  NUMBER(5),
  DATA            DATE,
  CHAVE           VARCHAR2(60),
  ESPECIE         VARCHAR2(30),
  DOCUMENTO       VARCHAR2(60),
  DESCRICAO_ERRO  VARCHAR2(4000)
);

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
  LOGOTIPO        BLOB,
  CGC             VARCHAR2(18)   -- the company's tax id as the NF-e middleware expects it
);

-- Problems found while posting documents to the ledger, private to each session: the host's
-- accounting package fills it for the session that met the problem, the inconsistency form
-- lists it and clears it without touching any other session's rows.
CREATE GLOBAL TEMPORARY TABLE ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA  NUMBER(5),
  DATA            DATE,
  CHAVE           VARCHAR2(60),
  ESPECIE         VARCHAR2(30),
  DOCUMENTO       VARCHAR2(60),
  DESCRICAO_ERRO  VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

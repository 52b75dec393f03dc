-- Online accounting: documents are posted to the ledger as they are saved. A document that
-- cannot be posted is logged here for the database user who saved it, and the save fails with
-- an error naming CTB_ONLINE; ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL copies the user's logged
-- problems into the session's INCONSISTENCIA_CONTABILIZACAO and removes them once listed.

CREATE TABLE ORVEK_FIS.LOG_CONTABILIZACAO_ONLINE (
  ID_LOG          NUMBER(10) NOT NULL PRIMARY KEY,
  USUARIO         VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA  NUMBER(5),
  DATA            DATE,
  CHAVE           VARCHAR2(60),
  ESPECIE         VARCHAR2(30),
  DOCUMENTO       VARCHAR2(60),
  DESCRICAO_ERRO  VARCHAR2(4000)
);

CREATE SEQUENCE ORVEK_FIS.SQ_LOG_CONTABILIZACAO_ONLINE START WITH 1 INCREMENT BY 1;

-- Schema ORVEK_NFE: electronic invoices.
-- Foreign keys stay inside one schema: each schema is its own SQLite file, and SQLite does
-- not enforce a foreign key that points into another attached file.

-- Per company, how to reach the NF-e middleware's HTTP service (host with or without scheme,
-- port, group and the middleware's own user and password).
CREATE TABLE ORVEK_NFE.PARAMETROS (
  CODIGO_EMPRESA  NUMBER(5) NOT NULL PRIMARY KEY,
  EDOC_HOST       VARCHAR2(200),
  EDOC_PORTA      VARCHAR2(10),
  EDOC_GRUPO      VARCHAR2(60),
  EDOC_USUARIO    VARCHAR2(60),
  EDOC_SENHA      VARCHAR2(100)
);

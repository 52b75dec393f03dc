-- Schema ORVEK_VEN: sales.
-- Foreign keys stay inside one schema: each schema is its own SQLite file, and SQLite does
-- not enforce a foreign key that points into another attached file.

-- Clients and representatives are entities of the host.
CREATE TABLE ORVEK_VEN.ENTIDADE (
  ID_ENTIDADE  NUMBER(10) NOT NULL PRIMARY KEY,
  NOME         VARCHAR2(100) NOT NULL,
  ATIVA        NUMBER(1) DEFAULT 1
);

CREATE TABLE ORVEK_VEN.CATEGORIA_PEDIDO (
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) NOT NULL PRIMARY KEY,
  DESCRICAO                    VARCHAR2(60) NOT NULL,
  ATIVA                        NUMBER(1) DEFAULT 1,
  -- 0: the category's orders skip the client's tax-authority check at dispatch (NULL = 1).
  CONSULTA_SIT_CLIENTE_SEFAZ   NUMBER(1)
);

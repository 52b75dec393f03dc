-- Replies of the tax authority's registration consultation, kept for a day per CNPJ and state.
-- DATA is filled by the table when a row is stored. A reply of up to 4000 characters is kept.

CREATE TABLE ORVEK.CACHE_CADASTRO (
  CNPJ  VARCHAR2(20) NOT NULL,
  UF    VARCHAR2(2) NOT NULL,
  XML   VARCHAR2(4000 CHAR),
  DATA  DATE DEFAULT SYSDATE NOT NULL
);

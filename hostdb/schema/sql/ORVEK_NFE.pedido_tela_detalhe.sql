-- The electronic invoices: type 1 outgoing, situation 'A' authorised, 'D' denied.
CREATE TABLE ORVEK_NFE.NOTA_FISCAL (
  SEQUENCIAL_NOTA  NUMBER(10) NOT NULL PRIMARY KEY,
  TIPO_DOCUMENTO   NUMBER(1),
  SITUACAO         VARCHAR2(1)
);

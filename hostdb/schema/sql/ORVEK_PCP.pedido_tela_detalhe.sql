-- Transfer orders between plants; the sales order a transfer generated is kept read-only.
CREATE TABLE ORVEK_PCP.ORDEM_TRANSFERENCIA (
  ID_ORDEM_TRANSFERENCIA    NUMBER(10) NOT NULL PRIMARY KEY,
  TRANSF_SEQUENCIAL_PEDIDO  NUMBER(10)
);

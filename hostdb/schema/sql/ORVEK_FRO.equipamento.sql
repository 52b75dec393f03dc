-- Schema ORVEK_FRO: the fleet's vehicles (trucks and trailers) that load lists name.

CREATE TABLE ORVEK_FRO.EQUIPAMENTO (
  CODIGO_EQUIPAMENTO  NUMBER(10) NOT NULL PRIMARY KEY,
  DESCRICAO           VARCHAR2(100) NOT NULL,
  PLACA               VARCHAR2(8),
  TIPO                VARCHAR2(1) DEFAULT 'C'  -- C truck, R trailer
);

-- What happened to a client: occurrences (tax-authority consultations with the reply attached)
-- and the block history, whose latest row tells whether the client is blocked ('B').

CREATE TABLE ORVEK_FIN.OCORRENCIA_CLIENTE (
  SEQUENCIAL_OCORRENCIA_CLIENTE  NUMBER(10) NOT NULL PRIMARY KEY,
  CODIGO_CLIENTE                 NUMBER(10) NOT NULL,
  DATA                           DATE,
  TIPO_CONSULTA                  VARCHAR2(1),
  TIPO_OCORRENCIA                NUMBER(2),
  HISTORICO                      VARCHAR2(400),
  DATA_CRIACAO                   DATE,
  USUARIO                        VARCHAR2(30),
  NOME_ARQUIVO                   VARCHAR2(100),
  ARQUIVO                        CLOB
);

CREATE SEQUENCE ORVEK_FIN.SQ_OCORRENCIA_CLIENTE START WITH 1 INCREMENT BY 1;

CREATE TABLE ORVEK_FIN.HISTORICO_BLOQUEIO_CLIENTE (
  ID_HISTORICO_BLOQUEIO  NUMBER(10) NOT NULL PRIMARY KEY,
  CODIGO_CLIENTE         NUMBER(10) NOT NULL,
  DATA                   DATE,
  TIPO                   VARCHAR2(1),   -- 'B' blocked, 'D' released
  MOTIVO                 VARCHAR2(200),
  USUARIO                VARCHAR2(30),
  TIPO_MOTIVO            NUMBER(3)
);

CREATE SEQUENCE ORVEK_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE START WITH 1 INCREMENT BY 1;

-- Schema ORVEK_FIN: clients with the address that documents print as destination.

CREATE TABLE ORVEK_FIN.CLIENTE (
  CODIGO_CLIENTE  NUMBER(10) NOT NULL PRIMARY KEY,
  ID_ENTIDADE     NUMBER(10),
  RAZAO_SOCIAL    VARCHAR2(100) NOT NULL,
  NOME_FANTASIA   VARCHAR2(60),
  CPF_CNPJ        VARCHAR2(18),
  ENDERECO        VARCHAR2(100),
  NUMERO          VARCHAR2(10),
  BAIRRO          VARCHAR2(60),
  CEP             VARCHAR2(9),
  CIDADE          VARCHAR2(60),
  UF              VARCHAR2(2),
  -- The registration the state tax authority knows the client by.
  CGC                 VARCHAR2(18),
  INSCRICAO_ESTADUAL  VARCHAR2(20),
  TIPO_PESSOA         VARCHAR2(1),    -- 'J' legal person, 'F' natural person
  NOME_FANTAZIA       VARCHAR2(60)    -- the trade name as the dispatch screens read it
);

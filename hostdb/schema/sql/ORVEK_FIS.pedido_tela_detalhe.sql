-- The NF-e freight modalities (0 sender, 1 receiver, 2 third party, 3 own by sender, 4 own by
-- receiver, 9 none) and the NF-e layout version the company issues.
CREATE TABLE ORVEK_FIS.MODALIDADE_FRETE_NFE (
  CODIGO_MODALIDADE_FRETE  NUMBER(1) NOT NULL PRIMARY KEY,
  DESCRICAO                VARCHAR2(120)
);

ALTER TABLE ORVEK_FIS.EMPRESA ADD VERSAO_XML_NFE VARCHAR2(10);

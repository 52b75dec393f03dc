-- How orders are invoiced ('R' by load list seal).
ALTER TABLE ORVEK.CONFIG_ORVEK ADD FORMA_FATURAMENTO VARCHAR2(1);

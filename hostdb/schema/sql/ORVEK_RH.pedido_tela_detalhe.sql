-- Whether the employee sees the freight fields of an order.
ALTER TABLE ORVEK_RH.FUNCIONARIO ADD VISUALIZA_FRETE_PEDIDO NUMBER(1) DEFAULT 0;

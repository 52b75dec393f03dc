-- A load list's vehicle may pull a second trailer; documents print every plate.

ALTER TABLE ORVEK_VEN.ROMANEIO ADD PLACA_CARRETA2 VARCHAR2(8);

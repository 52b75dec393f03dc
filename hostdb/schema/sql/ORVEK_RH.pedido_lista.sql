-- The entity an employee is in the host's register: a user who is also an agent sees the
-- orders of that agent.

ALTER TABLE ORVEK_RH.FUNCIONARIO ADD ID_ENTIDADE NUMBER(10);

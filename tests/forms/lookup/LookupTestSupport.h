#pragma once

#include "FrameTestSupport.h"
#include "platform/data/Query.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QString>

namespace forms::test {

// The library handed a sample database that also holds a small client table to look up:
//   1 Padaria Sol / Curitiba        5 D'Ávila Alimentos / Cascavel
//   2 Mercado Solar / Londrina      6 Casa d'Ouro / Londrina
//   3 SOL NASCENTE / Maringá        7 açougue central / Toledo
//   4 Bar do Zé / Curitiba          8 (no name) / Curitiba
class LookupTest : public frame::test::FrameTest {
  protected:
    void SetUp() override;
    // Makes the client table on the host's connection (SetUp does, before the hand-over).
    void createClients();

    // The column CODIGO of every row of a query (in its order), without moving it for good.
    static QList<int> codes(platform::data::Query& query,
                            const QString& field = QStringLiteral("Código"));
    // The column CODIGO ("Código") of the rows the host gives for a statement run directly.
    QList<int> hostCodes(const QString& sql);
    // Saves the form as <ORVEK_SCREENSHOT_DIR>/<name>.png when that variable is set.
    static void screenshot(platform::ui::Form& form, const QString& name);

    static const QString kClientes;  // the look-up statement over the table
};

}  // namespace forms::test

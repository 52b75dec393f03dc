#pragma once

#include "host/certificates/HostAdapters.h"
#include "host/certificates/HostCertificateForm.h"
#include "host/certificates/PrintRun.h"

#include "orvek/certificates/StandaloneCertificateForm.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Form.h"

#include <QSqlDatabase>
#include <QVector>

#include <functional>
#include <map>
#include <memory>

namespace platform::grid {
class DBGrid;
}
namespace platform::ui {
class Button;
class ComboBox;
class Edit;
class Memo;
}  // namespace platform::ui

namespace host::certificates {

// The stand-in host's standalone-certificate screen ("Certificado Inspeção Avulsa"): the user
// types a certificate that belongs to no order (its product lines, consignee, transport and
// texts) and prints it with one of the standalone layouts.
class TF_CertificadoInspecaoAvulsa final
    : public platform::ui::Form,
      public orvek::certificates::TF_CertificadoInspecaoAvulsa {
  public:
    TF_CertificadoInspecaoAvulsa(platform::ui::Component* owner, const QSqlDatabase& connection,
                                 QVector<CertificateLayout> layouts,
                                 TF_CertificadoInspecao::ExportResolver resolver);
    ~TF_CertificadoInspecaoAvulsa() override;

    // The typed edits by the names the host gives them (Edit2 ... Edit15).
    platform::ui::Edit* Edits(int number) const;
    platform::ui::Memo* Memo1Control = nullptr;
    platform::ui::ComboBox* cbLayout = nullptr;
    platform::ui::Edit* edDescricao = nullptr;
    platform::ui::Edit* edPeso = nullptr;
    platform::ui::Edit* edVolume = nullptr;
    platform::ui::Edit* edNatureza = nullptr;
    platform::ui::Button* B_Adiciona = nullptr;
    platform::ui::Button* B_Remove = nullptr;
    platform::ui::Button* B_Visualiza = nullptr;
    platform::ui::Button* B_Imprime = nullptr;
    platform::ui::Button* B_Sair = nullptr;  // closes the form; Esc clicks it
    platform::grid::DBGrid* GridProdutos = nullptr;

    platform::data::MemoryDataset QCertificadoAvulsa;
    platform::data::Query QEmpresa;
    platform::textprint::RDprint Printer1;

    // Adds a typed product line (the entry edits' texts, or the values given).
    void AdicionaProduto(const QString& descricao, double peso, double volume,
                         const QString& natureza);
    // Chooses the layout by its export name; false when the form does not offer it.
    bool SelectLayout(const QString& exportName);
    // Prints with the chosen layout; the status as TF_CertificadoInspecao::Imprime gives it.
    int Imprime(bool preview);
    std::function<void(const platform::textprint::DisplayList& pages)> output;
    const QString& lastMessage() const { return lastMessage_; }

    // --- orvek::certificates::TF_CertificadoInspecaoAvulsa ---
    orvek::HostEdit& Edit2() override { return edit(2); }
    orvek::HostEdit& Edit3() override { return edit(3); }
    orvek::HostEdit& Edit4() override { return edit(4); }
    orvek::HostEdit& Edit5() override { return edit(5); }
    orvek::HostEdit& Edit6() override { return edit(6); }
    orvek::HostEdit& Edit7() override { return edit(7); }
    orvek::HostDataset& Q_Certificado_Avulsa() override { return produtos_; }
    orvek::HostTextPrinter& RDprint1() override { return printer1_; }
    orvek::HostEdit& Edit9() override { return edit(9); }
    orvek::HostEdit& Edit8() override { return edit(8); }
    orvek::HostDataset& Q_Empresa() override { return empresa_; }
    orvek::HostEdit& Edit10() override { return edit(10); }
    orvek::HostEdit& Edit11() override { return edit(11); }
    orvek::HostEdit& Edit12() override { return edit(12); }
    orvek::HostEdit& Edit13() override { return edit(13); }
    orvek::HostEdit& Edit14() override { return edit(14); }
    orvek::HostEdit& Edit15() override { return edit(15); }
    orvek::HostMemo& Memo1() override { return *memo1_; }

  private:
    EditAdapter& edit(int number) { return *editAdapters_.at(number); }
    void buildScreen();

    platform::data::Database database_;
    platform::data::DataSource produtosSource_;
    QVector<CertificateLayout> layouts_;
    TF_CertificadoInspecao::ExportResolver resolver_;
    QString lastMessage_;
    std::map<int, platform::ui::Edit*> edits_;
    std::map<int, std::unique_ptr<EditAdapter>> editAdapters_;
    std::unique_ptr<MemoAdapter> memo1_;
    DatasetAdapter produtos_;
    DatasetAdapter empresa_;
    TextPrinterAdapter printer1_;
};

}  // namespace host::certificates

/*
 * Saves a grid as a spreadsheet: the user picks the file, then the extension of its name decides
 * which exporter runs. An empty name stands for a cancelled choice and ends the export without a
 * message.
 */
#include "frame/global/GridExportRoutines.h"

#include "platform/core/Exception.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridExport.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>

namespace frame {

using namespace platform::ui;

QString EscolheArquivoExportacao() {
    FileDialogOptions options;
    options.title = QStringLiteral("Exportar dados do grid");
    options.filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    options.defaultExt = QStringLiteral("xlsx");
    const QString fileName = SaveFileDialog(options);
    if (fileName.isEmpty()) return QString();
    // Any answer but Yes counts as a refusal, and the question is not asked for a new file.
    if (QFileInfo::exists(fileName) &&
        MessageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"),
                   MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return QString();
    return fileName;
}

void ExportaGridExcel(platform::grid::Grid* grid) {
    const QString fileName = EscolheArquivoExportacao();
    if (fileName.isEmpty()) return;
    // Upper case makes "dados.Xls" match ".XLS"; a name without a suffix becomes "." and ends in
    // the exception.
    const QString extension = QLatin1Char('.') + QFileInfo(fileName).suffix().toUpper();
    if (extension == QLatin1String(".XLS")) {
        platform::grid::ExportGridToExcel(fileName, *grid, true, true, true, QStringLiteral("xls"));
    } else if (extension == QLatin1String(".XLSX")) {
        platform::grid::ExportGridToXLSX(fileName, *grid, true, true, true, QStringLiteral("xlsx"));
    } else {
        throw platform::core::Exception(QStringLiteral("Extensão de arquivo não suportada!"));
    }
    // Reached only when the exporter returned without raising.
    MessageDlg(QStringLiteral("Exportação do grid concluída."), MsgDlgType::mtInformation, mbOK);
}

}  // namespace frame

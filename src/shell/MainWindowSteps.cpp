#include "shell/MainWindow.h"

#include "gsdml/ui/GsdmlSaving.h"
#include "gsdml/ui/GsdmlFileNameDialog.h"
#include "image/BankCompiler.h"
#include "widgets/MessageService.h"
#include "update/ui/UpdateDeviceDialog.h"

#include <QDialog>

// Step 4: name the GSDML file, then write it.
void MainWindow::PROFINET_XML()
{
    if (FProfinetFileName->exec() == QDialog::Accepted)
        saveGsdmlFile(this, FProfinetFileName->nameFileXml);
}

// Step 5: compile the project into the banks, then open the update dialog.
// A project that does not compile, or a bank that cannot be written, ends
// the step: the device must never be loaded with banks older than the
// project files.
void MainWindow::updateDevice()
{
    QString error;
    if (!BankCompiler::compileProject(&error) || !BankCompiler::writeBanks(&error)) {
        MessageService::Error(this, QStringLiteral("Error! The device image was not built.\n%1").arg(error));
        return;
    }
    FBootTCP->exec();
}

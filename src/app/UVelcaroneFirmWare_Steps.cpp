#include "app/UVelcaroneFirmWare.h"

#include "gsdml/SaveProfinetXml.h"
#include "gsdml/UProfinetFileName.h"
#include "image/USaveBincc.h"
#include "platform/MessageService.h"
#include "update/UBootTCP.h"

#include <QDialog>

// Step 4: name the GSDML file, then write it.
void TFVelcaroneFirmWare::PROFINET_XML()
{
    if (FProfinetFileName->exec() == QDialog::Accepted)
        Save_PROFINET_XML(this, FProfinetFileName->Name_File_XML);
}

// Step 5: compile the project into the banks, then open the update dialog.
// A project that does not compile, or a bank that cannot be written, ends
// the step: the device must never be loaded with banks older than the
// project files.
void TFVelcaroneFirmWare::Update_Device()
{
    QString error;
    if (!USaveBincc::Compile_Project(&error) || !USaveBincc::Write_Banks(&error)) {
        MessageService::Error(this, QStringLiteral("Error! The device image was not built.\n%1").arg(error));
        return;
    }
    FBootTCP->exec();
}

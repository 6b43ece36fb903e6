#include "app/UVelcaroneFirmWare.h"

#include "gsdml/UProfinetFileName.h"
#include "update/UBootTCP.h"

#include <QDialog>

// Step 4: name the GSDML file, then write it.
void TFVelcaroneFirmWare::PROFINET_XML()
{
    FProfinetFileName->exec();
}

// Step 5: compile the project into the banks, then open the update dialog.
void TFVelcaroneFirmWare::Update_Device()
{
    FBootTCP->exec();
}

// The compile pipeline.

#include "image/BankCompiler.h"

#include "image/BankLayout.h"
#include "image/ParameterBlocks.h"
#include "image/RequestTable.h"

#include "foundation/Project.h"

namespace {

// Stores text in *error when one is asked for.
void setError(QString *error, const QString &text)
{
    // A null pointer means the caller wants no message.
    if (error)
        *error = text;
}

}  // namespace

std::optional<BankImage> compileBanks(const QString &parameterFile, const QString &accessFile,
                                      QString *error)
{
    // A missing file is not malformed: its defaults apply and the compile goes on.
    Loaded<ParameterBlocks> blocks = readParameterBlocks(parameterFile);
    if (blocks.malformed()) {
        setError(error, parameterFile + QStringLiteral(": ") + blocks.error);
        return std::nullopt;
    }
    // The request table is read only once the parameter file has passed.
    Loaded<QList<ModbusRequest>> requests = readRequestTable(accessFile);
    if (requests.malformed()) {
        setError(error, accessFile + QStringLiteral(": ") + requests.error);
        return std::nullopt;
    }
    // Both loaded values are moved into the image; the Loaded holders are not used after this.
    return BankImage(std::move(blocks.value), std::move(requests.value));
}

std::optional<BankImage> compileBanks(const Project &project, QString *error)
{
    return compileBanks(project.parameterFile(), project.accessFile(), error);
}

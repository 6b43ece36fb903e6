// The compile pipeline and the writing of the bank files.

#include "image/BankCompiler.h"

#include "image/BankLayout.h"
#include "image/ParameterBlocks.h"
#include "image/RequestTable.h"

#include "foundation/AtomicFile.h"
#include "foundation/Project.h"

#include <QFileInfo>

namespace {

// Stores text in *error when one is asked for.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Why a bank file could not be replaced, found before anything is written;
// empty when it can.
QString replaceProblem(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("a folder of that name is in the way");
    if (info.exists() && !info.isWritable())
        return QStringLiteral("the file is write-protected");
    return QString();
}

}  // namespace

std::optional<BankImage> compileBanks(const QString &parameterFile, const QString &accessFile,
                                      QString *error)
{
    Loaded<ParameterBlocks> blocks = readParameterBlocks(parameterFile);
    if (blocks.malformed()) {
        setError(error, parameterFile + QStringLiteral(": ") + blocks.error);
        return std::nullopt;
    }
    Loaded<QList<ModbusRequest>> requests = readRequestTable(accessFile);
    if (requests.malformed()) {
        setError(error, accessFile + QStringLiteral(": ") + requests.error);
        return std::nullopt;
    }
    return BankImage(std::move(blocks.value), std::move(requests.value));
}

std::optional<BankImage> compileBanks(const Project &project, QString *error)
{
    return compileBanks(project.parameterFile(), project.accessFile(), error);
}

bool writeBanks(const BankImage &image, const QString &binFolder, QString *error)
{
    if (!QFileInfo(binFolder).isDir()) {
        setError(error, QStringLiteral("%1: the folder does not exist").arg(binFolder));
        return false;
    }
    const QList<QByteArray> contents = image.files();
    QStringList paths;
    for (const char *name : BankLayout::FileNames) {
        const QString path = binFolder + QLatin1Char('/') + QLatin1String(name);
        const QString problem = replaceProblem(path);
        if (!problem.isEmpty()) {
            setError(error, QStringLiteral("%1: cannot be written: %2").arg(path, problem));
            return false;
        }
        paths.append(path);
    }
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QString why;
        if (!writeFileAtomically(paths.at(i), contents.at(i), &why)) {
            setError(error, QStringLiteral("%1: cannot be written: %2").arg(paths.at(i), why));
            return false;
        }
    }
    return true;
}

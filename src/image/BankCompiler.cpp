// The compile pipeline and the writing of the bank files.

#include "image/BankCompiler.h"

#include "image/BankState.h"
#include "image/LittleEndian.h"

#include "foundation/AtomicFile.h"
#include "foundation/UComon.h"

#include <QFileInfo>

namespace BankCompiler {

using namespace Detail;

namespace Detail {

State &state()
{
    static State s;
    return s;
}

bool Fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

}  // namespace Detail

namespace {

QString binFolder()
{
    return UComon::pathProject + QStringLiteral("/bin");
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

quint32 byteSum(const quint8 *block)
{
    quint32 sum = 0;
    for (int i = 0; i < ChecksumOffset; ++i)
        sum += block[i];
    return sum;
}

bool compileProject(QString *error)
{
    State &s = state();
    s.Compiled = false;
    s.lenBank = s.lenBank1 = s.lenBank2 = 0;
    s.numRequests = 0;
    initBankParameters();
    initBank1Parameters();
    clearRequests();
    if (!readParameters(error) || !readRequests(error))
        return false;
    setU32(s.bank1Parameters.data(), 196, TableAddress);
    s.lenBank = putBankParameters(0, s.bufBank.data());
    s.lenBank = putRequests(s.lenBank, s.bufBank.data());
    s.lenBank1 = putBank1Parameters(0, s.bufBank1.data());
    s.lenBank2 = putRequests(0, s.bufBank2.data());
    s.Compiled = true;
    return true;
}

bool writeBanks(QString *error)
{
    const State &s = state();
    if (!s.Compiled)
        return Fail(error, QStringLiteral("The project has not been compiled."));
    const QString bin = binFolder();
    if (!QFileInfo(bin).isDir())
        return Fail(error, QStringLiteral("%1: the folder does not exist").arg(bin));
    const QByteArrayView contents[3] = {Bank(), Bank1(), Bank2()};
    QString paths[3];
    for (int i = 0; i < 3; ++i) {
        paths[i] = bin + QLatin1Char('/') + QLatin1String(bankFileNames[i]);
        const QString problem = replaceProblem(paths[i]);
        if (!problem.isEmpty())
            return Fail(error, QStringLiteral("%1: cannot be written: %2").arg(paths[i], problem));
    }
    for (int i = 0; i < 3; ++i) {
        QString why;
        const QByteArray bytes = QByteArray::fromRawData(contents[i].data(), contents[i].size());
        if (!writeFileAtomically(paths[i], bytes, &why))
            return Fail(error, QStringLiteral("%1: cannot be written: %2").arg(paths[i], why));
    }
    return true;
}

QByteArrayView Bank()
{
    const State &s = state();
    return QByteArrayView(s.bufBank.data(), s.lenBank);
}

QByteArrayView Bank1()
{
    const State &s = state();
    return QByteArrayView(s.bufBank1.data(), s.lenBank1);
}

QByteArrayView Bank2()
{
    const State &s = state();
    return QByteArrayView(s.bufBank2.data(), s.lenBank2);
}

int numRequests()
{
    return state().numRequests;
}

const ModbusRequest &Request(int index)
{
    return state().requestTable.at(size_t(index));
}

const BankParameters &bankParameters()
{
    return state().bankParameters;
}

const std::array<quint8, ParBlockSize> &bank1Parameters()
{
    return state().bank1Parameters;
}

}  // namespace BankCompiler

// The compile pipeline and the writing of the bank files.

#include "image/USaveBincc.h"

#include "image/BankState.h"
#include "image/LittleEndian.h"

#include "app/FileWrite.h"
#include "app/UComon.h"

#include <QFileInfo>

namespace USaveBincc {

using namespace Detail;

namespace Detail {

State &state()
{
    // One instance is shared by every function of the namespace, built on first use and kept for
    // the whole process.
    static State s;
    return s;
}

bool Fail(QString *error, const QString &text)
{
    // A null error pointer is allowed; the text is then dropped and only false is returned.
    if (error)
        *error = text;
    return false;
}

}  // namespace Detail

namespace {

QString Bin_Folder()
{
    return UComon::Path_Project + QStringLiteral("/bin");
}

// Why a bank file could not be replaced, found before anything is written;
// empty when it can.
QString Replace_Problem(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("a folder of that name is in the way");
    // A file that does not exist yet is fine, because only a folder of the same name or a
    // write-protected file blocks the write.
    if (info.exists() && !info.isWritable())
        return QStringLiteral("the file is write-protected");
    return QString();
}

}  // namespace

quint32 Byte_Sum(const quint8 *block)
{
    quint32 sum = 0;
    // Covers bytes 0 to 2043, the four checksum bytes excluded; the largest possible sum is 2044 ×
    // 255 = 521220, so there is no wrap.
    for (int i = 0; i < Checksum_Offset; ++i)
        sum += block[i];
    return sum;
}

bool Compile_Project(QString *error)
{
    State &s = state();
    // Compiled is cleared first, so a compile that fails in a reader leaves Write_Banks refusing
    // rather than writing stale buffers.
    s.Compiled = false;
    s.Len_Bank = s.Len_Bank1 = s.Len_Bank2 = 0;
    s.Num_Requests = 0;
    Init_Bank_Par();
    Init_Bank1_Par();
    Clear_Requests();
    if (!Read_ParGen(error) || !Read_Access(error))
        return false;
    // Set after the readers, so the table address at offset 196 of bank1 is always present
    // whatever ParGen.xml holds.
    Set_U32(s.Bank1_Par_Block.data(), 196, Table_Address);
    s.Len_Bank = Put_Bank_Par(0, s.Buf_Bank.data());
    // The requests follow the parameter block in bank.bin. bank2.bin gets the same records on
    // their own, starting at 0.
    s.Len_Bank = Put_Requests(s.Len_Bank, s.Buf_Bank.data());
    s.Len_Bank1 = Put_Bank1_Par(0, s.Buf_Bank1.data());
    s.Len_Bank2 = Put_Requests(0, s.Buf_Bank2.data());
    s.Compiled = true;
    return true;
}

bool Write_Banks(QString *error)
{
    const State &s = state();
    if (!s.Compiled)
        return Fail(error, QStringLiteral("The project has not been compiled."));
    const QString bin = Bin_Folder();
    if (!QFileInfo(bin).isDir())
        return Fail(error, QStringLiteral("%1: the folder does not exist").arg(bin));
    const QByteArrayView contents[3] = {Bank(), Bank1(), Bank2()};
    QString paths[3];
    // Every path is checked before any write, so a problem with any one of the three files is
    // reported before any file changes.
    for (int i = 0; i < 3; ++i) {
        paths[i] = bin + QLatin1Char('/') + QLatin1String(Bank_File_Names[i]);
        const QString problem = Replace_Problem(paths[i]);
        if (!problem.isEmpty())
            return Fail(error, QStringLiteral("%1: cannot be written: %2").arg(paths[i], problem));
    }
    for (int i = 0; i < 3; ++i) {
        QString why;
        // fromRawData does not copy; the bytes stay in the shared buffers for the duration of the
        // write.
        const QByteArray bytes = QByteArray::fromRawData(contents[i].data(), contents[i].size());
        if (!Write_File_Atomic(paths[i], bytes, &why))
            return Fail(error, QStringLiteral("%1: cannot be written: %2").arg(paths[i], why));
    }
    return true;
}

QByteArrayView Bank()
{
    const State &s = state();
    // The view points into the shared buffer and shows its new contents after the next compile.
    return QByteArrayView(s.Buf_Bank.data(), s.Len_Bank);
}

QByteArrayView Bank1()
{
    const State &s = state();
    return QByteArrayView(s.Buf_Bank1.data(), s.Len_Bank1);
}

QByteArrayView Bank2()
{
    const State &s = state();
    return QByteArrayView(s.Buf_Bank2.data(), s.Len_Bank2);
}

int Num_Requests()
{
    return state().Num_Requests;
}

const Modbus_Request &Request(int index)
{
    return state().Request_Table.at(size_t(index));
}

const Bank_Par &Bank_Par_Block()
{
    return state().Bank_Par_Block;
}

const std::array<quint8, Par_Block_Size> &Bank1_Par_Block()
{
    return state().Bank1_Par_Block;
}

}  // namespace USaveBincc

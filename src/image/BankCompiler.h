#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <array>

// The image compiler: turns the active project's ParGen.xml and
// ModbusM_SetAccess.xml (UComon::fileParGen, UComon::fileSetAccess) into
// the three bank files of its bin folder. Its state is one process-wide set
// of fixed-size blocks and buffers, rebuilt by every compile; nothing is
// allocated in proportion to the input beyond parsing the two files.
namespace BankCompiler {

inline constexpr int ParBlockSize = 2048;
inline constexpr int ChecksumOffset = 2044;
inline constexpr int MaxRequests = 1024;
inline constexpr int RequestSize = 32;
inline constexpr int BufBankSize = ParBlockSize + MaxRequests * RequestSize;  // 34816
inline constexpr int BufBank1Size = ParBlockSize;
inline constexpr int BufBank2Size = MaxRequests * RequestSize;  // 32768
// Device address at which bank2.bin is loaded; stored in bank1.bin.
inline constexpr quint32 TableAddress = 0x80000;

// One request of the device's Modbus master (32 bytes in a bank).
struct ModbusRequest {
    quint16 Position = 0;
    quint16 Bit = 0;  // bit kinds only
    quint32 PollTime = 0;
    quint8 SlaveId = 0;
    quint8 functionCode = 0;
    quint16 Address = 0;
    quint16 NPoint = 0;
    quint32 MaxError = 0;
    quint8 byteCount = 0;
    quint8 reqFlags = 0;  // FlagOnChange | FlagSwap | FlagSwapWord
};

inline constexpr quint8 FlagOnChange = 0x01;
inline constexpr quint8 FlagSwap = 0x04;
inline constexpr quint8 FlagSwapWord = 0x08;

// Field values of the bank.bin parameter block; each member is named after
// what it holds and serialised at the offset in its comment.
struct BankParameters {
    quint32 fixed0 = 0;         // 0: constant 125000
    quint32 baudRate = 0;       // 12
    quint16 fixed16 = 0;        // 16: constant 8
    quint16 Parity = 0;          // 18
    quint32 stopBits = 0;       // 20
    quint32 Timeout = 0;         // 32
    quint32 cyclicDelay = 0;    // 36
    std::array<quint8, 4> IP{};       // 40
    std::array<quint8, 4> Mask{};     // 44
    std::array<quint8, 4> Gateway{};  // 48
    quint16 fixed52 = 0;        // 52: 5000 for this converter
    quint16 fixed54 = 0;        // 54: constant 10001
    quint16 fixed56 = 0;        // 56: constant 10001
    quint16 Options = 0;         // 58: OptionPollEnable | OptionClearData
    quint32 baudRate2 = 0;     // 60
    quint16 fixed64 = 0;        // 64: constant 8
    quint16 parity2 = 0;        // 66
    quint32 stopBits2 = 0;     // 68
    quint32 numRequests = 0;    // 72
    quint8 fixed96 = 0;         // 96: constant 2
    quint8 serialFlag = 0;      // 97: 0x10 without ParGen.xml
    quint8 Mode = 0;             // 98: ModeEnable
    quint8 byte99 = 0;          // 99
    quint16 Port = 0;            // 104
    quint32 bytesIn = 0;        // 116
    quint32 bytesOut = 0;       // 120
    quint8 fixed131 = 0;        // 131: constant 255
    quint32 diagnosticAddress = 0;  // 300
    quint32 pollsAddress = 0;       // 436
    std::array<quint8, 32> stationName{};  // 680
};

inline constexpr quint16 OptionPollEnable = 0x0008;
inline constexpr quint16 OptionClearData = 0x0400;
inline constexpr quint8 ModeEnable = 0x40;

// --- the pipeline (the Update Device step and the command line) ---

// Rebuilds the blocks and the three buffers from the project files. False,
// with *error naming the file and the fault, when a file is not readable
// XML, a list element or a request attribute is missing or not an integer,
// or more than MaxRequests requests are enabled; then nothing may be
// written (writeBanks refuses).
bool compileProject(QString *error);

// Writes bank.bin, bank1.bin and bank2.bin into UComon::pathProject/bin,
// each replaced atomically. Every target is checked first, so a missing bin
// folder or a file that cannot be replaced changes nothing; false with
// *error naming the file and the system's reason.
bool writeBanks(QString *error);

// --- the compile steps, in the order compileProject runs them ---
// The two readers fill the blocks and the table from the project files;
// false with *error (when given) as compileProject describes.

void initBankParameters();
void initBank1Parameters();
void clearRequests();
bool readParameters(QString *error);
bool readRequests(QString *error);

// Each writes at buffer + pos and returns the position after what it wrote.
// None checks the buffer's size: the caller's buffer must have room
// (ParBlockSize, or RequestSize x numRequests()).
int putBankParameters(int pos, quint8 *buffer);
int putRequests(int pos, quint8 *buffer);
int putBank1Parameters(int pos, quint8 *buffer);

// Unsigned 32-bit sum of bytes 0 to 2043 of a parameter block.
quint32 byteSum(const quint8 *block);

// --- the results ---

QByteArrayView Bank();   // bank.bin: lenBank bytes of bufBank
QByteArrayView Bank1();  // bank1.bin
QByteArrayView Bank2();  // bank2.bin
int numRequests();
const ModbusRequest &Request(int index);
const BankParameters &bankParameters();
const std::array<quint8, ParBlockSize> &bank1Parameters();

// Names of the three files in the bin folder, in writing order.
inline constexpr const char *bankFileNames[3] = {"bank.bin", "bank1.bin", "bank2.bin"};

}  // namespace BankCompiler
